// The base of every scene component: the lifecycle calls the engine makes, the component's stepped
// tasks, its named operations (for delayed calls and broadcasts) and weak handles to it.
//
// Lifecycle, in the order the engine calls it:
//   onCreate   once, when the component exists on an object that is active in the hierarchy (at once,
//              or, inside a scene or template build, right after the build, so settings made by the
//              build are visible; on an inactive object, when the object first becomes active)
//   onEnable   each time it becomes active and enabled (right after onCreate the first time)
//   onStart    once, in the start stage of the first frame in which it is active and enabled,
//              before its first onUpdate
//   onUpdate   every frame while active and enabled, in the order components were created
//   onDisable  each time it stops being active and enabled (deactivation, disabling, destruction)
//   onPause    when the app is paused or resumed, with the pause state (components of active objects)
//   onQuit     when the app quits (components of active objects), before everything is destroyed
//   onDestroy  once, when its object is destroyed (only if onCreate ran)
// Disabling a component stops its onUpdate but not its tasks; deactivating or destroying its object
// ends its tasks.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

class Component : public std::enable_shared_from_this<Component> {
  public:
    // A named operation; the argument is empty for delayed calls.
    using Operation = std::function<void(const std::any& argument)>;

    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The scene object this component is attached to.
    SceneObject& object() const { return *object_; }
    // The component's own enabled flag.
    bool enabled() const { return enabled_; }
    // Enables or disables the component (onEnable / onDisable follow when its object is active).
    void setEnabled(bool enabled);
    // True when enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // True once its object has been destroyed.
    bool isDestroyed() const { return destroyed_; }
    // The dotted full name of the component's type, e.g. "Vorsa.Framework.Managers.BixApp".
    const std::string& typeName() const;

    // Starts a stepped task owned by this component and runs it up to its first wait.
    TaskHandle startTask(Task task);
    // Stops one of this component's tasks.
    void stopTask(const TaskHandle& task);
    // Stops every task of this component.
    void stopAllTasks();
    // The number of this component's tasks that are running.
    std::size_t runningTaskCount() const { return tasks_.size(); }

    // Defines a named operation without argument (for delayed calls and notifications).
    void defineOperation(std::string name, std::function<void()> operation);
    // Defines a named operation that takes the notification's argument.
    void defineHandler(std::string name, Operation handler);
    // True when an operation of that name is defined.
    bool hasOperation(std::string_view name) const;
    // Runs the named operation now; false (and nothing runs) when none has that name.
    bool callOperation(std::string_view name, const std::any& argument = {});
    // Runs the named operation after delaySeconds of game time (never in this frame), whether or not
    // the object is active then; destruction or cancelInvoke cancels it.
    void invoke(std::string name, float delaySeconds);
    // Cancels every delayed call of that name still waiting on this component.
    void cancelInvoke(std::string_view name);

    // The text this component shows, for components that show one (reported by the automation tree).
    virtual std::optional<std::string> displayText() const { return std::nullopt; }

    // A weak handle to this component as its own type.
    template <class T = Component>
    Ref<T> ref() {
        return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

  protected:
    Component() = default;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onDisable() {}
    virtual void onPause(bool /*paused*/) {}
    virtual void onQuit() {}
    virtual void onDestroy() {}

  private:
    friend class Engine;
    friend class SceneObject;
    friend class TaskScheduler;

    SceneObject* object_{nullptr};
    bool enabled_{true};
    bool created_{false};         // onCreate has run
    bool enableNotified_{false};  // onEnable has run and onDisable has not since
    bool started_{false};         // onStart has run
    bool startQueued_{false};
    bool deferred_{false};  // created inside a build that has not finished
    bool destroyed_{false};
    std::vector<TaskPtr> tasks_;
    std::vector<std::pair<std::string, Operation>> operations_;
};

}  // namespace engine
