// Components hand their lifecycle changes to the engine, which knows the frame and the hierarchy.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/TypeName.h"

namespace engine {

// Checks a component's requests and passes them on: enabled changes and delayed calls go to the
// current Engine, tasks to the current TaskScheduler. Named operations stay here in a list
// searched by name. They tie the two sides together, because a call scheduled through invoke comes
// back from the engine as callOperation with the same name.
Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) {
        return;
    }
    enabled_ = enabled;
    // The engine reads enabled_ to choose between activation and onDisable, so the flag must be
    // set before this call.
    Engine::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && object_->activeInHierarchy();
}

const std::string& Component::typeName() const {
    return engine::typeName(typeid(*this));
}

TaskHandle Component::startTask(Task task) {
    if (destroyed_ || !object_->activeInHierarchy()) {
        Log::warning("A task cannot start on '" + object_->name() + "' (" + typeName() +
                     "): the object is inactive");
        return {};
    }
    return TaskScheduler::current().start(*this, std::move(task));
}

void Component::stopTask(const TaskHandle& task) {
    // A handle without state, or one whose task belongs to another component, is ignored.
    if (task.state() && task.state()->owner == this) {
        TaskScheduler::current().stop(task.state());
    }
}

void Component::stopAllTasks() {
    auto tasks = tasks_;  // stopping edits tasks_
    for (const TaskPtr& task : tasks) {
        TaskScheduler::current().stop(task.get());
    }
}

void Component::defineOperation(std::string name, std::function<void()> operation) {
    // The wrapper drops the argument, so both kinds of operation share one list and one signature.
    defineHandler(std::move(name), [operation = std::move(operation)](const std::any&) { operation(); });
}

void Component::defineHandler(std::string name, Operation handler) {
    // A name is stored once. Defining it again replaces the handler in place, so every lookup
    // finds the newest one.
    for (auto& [existing, op] : operations_) {
        if (existing == name) {
            op = std::move(handler);
            return;
        }
    }
    operations_.emplace_back(std::move(name), std::move(handler));
}

bool Component::hasOperation(std::string_view name) const {
    for (const auto& entry : operations_) {
        if (entry.first == name) {
            return true;
        }
    }
    return false;
}

bool Component::callOperation(std::string_view name, const std::any& argument) {
    for (const auto& entry : operations_) {
        if (entry.first == name) {
            const Operation op = entry.second;  // the operation may redefine itself
            op(argument);
            return true;
        }
    }
    return false;
}

void Component::invoke(std::string name, float delaySeconds) {
    Engine::current().scheduleCall(*this, std::move(name), delaySeconds);
}

void Component::cancelInvoke(std::string_view name) {
    Engine::current().cancelCalls(*this, name);
}

}  // namespace engine
