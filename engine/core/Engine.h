// The engine: the scene tree, scenes and templates, the frame, stepped tasks, delayed calls, time,
// input state and the device and storage services. Exactly one engine exists at a time; components
// reach it through Engine::current().
//
// One frame, step(dt), in this order:
//   1. input       the input hooks run (platform events, the keys and pointer of this frame)
//   2. ui          the UI hooks run (pointer and keyboard dispatch to the UI controls)
//   3. start       onStart of components that became active and enabled since the last start stage
//   4. update      onUpdate of every active and enabled component that has started
//   5. services    the service hooks run (web requests make progress)
//   6. tasks       stepped tasks whose wait is over resume
//   7. calls       delayed calls that are due run
//   8. load        a pending scene load or quit takes effect
//   9. release     the memory of objects destroyed during the frame is released
//  10. draw        the draw hooks run
// While the app is paused no frame runs: step() returns at once. Scene loads and quit asked for
// inside a frame take effect in stage 8; asked for between frames, they take effect at once.
// Destroying an object takes effect at once (disable and destroy calls, tasks end, handles read
// null); only its memory waits for stage 9.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/FrameStage.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Keyboard.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "engine/storage/Storage.h"

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What an engine is made with.
struct EngineConfig {
    std::filesystem::path dataDirectory;    // persistent data; empty: the user's default data folder
    std::filesystem::path assetsDirectory;  // read-only app resources; empty: the build's assets folder
    std::uint64_t seed{0};                  // random generator seed
    // Further assets folders, searched after assetsDirectory in this order: a game names its own
    // folder first and the platform client's after it (engine::Resources).
    std::vector<std::filesystem::path> moreAssetsDirectories{};
};

class Engine {
  public:
    // Builds the objects of a scene or template into the engine.
    using SceneBuilder = std::function<void(Engine&)>;
    using TemplateFactory = std::function<void(SceneObject& root)>;

    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that exists now.
    static Engine& current();
    // The engine that exists now, or nullptr.
    static Engine* tryCurrent();

    // ---- frame ----
    // Runs one frame of dtSeconds (clamped to zero or more).
    void step(float dtSeconds);
    // Adds a hook run in a stage of every frame.
    void addHook(FrameStage stage, std::function<void()> hook);
    // True while step() is running.
    bool inFrame() const { return inFrame_; }
    const FrameClock& clock() const { return clock_; }
    FrameClock& clock() { return clock_; }

    // ---- objects ----
    // Makes an empty object under a parent, or a root of the active scene.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Destroys an object and everything under it.
    void destroy(SceneObject* object);
    // Keeps an object's root (and so the object) across scene loads.
    void keepAcrossLoads(SceneObject* object);
    // True when an object's root is kept across scene loads.
    bool isKeptAcrossLoads(const SceneObject& object) const;
    // The first active object with that name, or at that path of names ("Canvas/Panel/OK").
    SceneObject* find(std::string_view nameOrPath) const;
    // The first active object with that tag, or nullptr.
    SceneObject* findWithTag(std::string_view tag) const;
    // Every active object with that tag.
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // The first component of type T on an active object, in creation order, or nullptr.
    template <class T>
    T* findObjectOfType() const {
        for (Component* component : components_) {
            if (auto* typed = dynamic_cast<T*>(component); typed && isFindable(*component)) {
                return typed;
            }
        }
        return nullptr;
    }
    // Every component of type T on active objects, in creation order.
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> found;
        for (Component* component : components_) {
            if (auto* typed = dynamic_cast<T*>(component); typed && isFindable(*component)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // The roots of the active scene, then those kept across loads.
    std::vector<SceneObject*> rootObjects() const;

    // ---- scenes ----
    // Registers a scene; its build index is the number of scenes registered before it.
    void registerScene(std::string name, SceneBuilder builder);
    // Loads a registered scene by name or build index (see the frame order for when).
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    // The active scene.
    const Scene& activeScene() const { return *activeScene_; }
    const std::string& activeSceneName() const { return activeScene_->name; }
    // The number of registered scenes.
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    // True when a scene of that name is registered.
    bool hasScene(std::string_view name) const;
    // Notified after each scene load, with the new active scene.
    Event<const Scene&> sceneLoaded;

    // ---- templates ----
    // Registers a stored template under a name.
    void registerTemplate(std::string name, TemplateFactory factory);
    bool hasTemplate(std::string_view name) const;
    // Builds an object from a template, under a parent (or as a root), laid out as the template says.
    SceneObject* instantiate(std::string_view name, SceneObject* parent = nullptr);
    // The same, placed at a world position and rotation.
    SceneObject* instantiate(std::string_view name, SceneObject* parent, Vec3 position,
                             float rotationDegrees);

    // ---- notifications ----
    // Sends a named notification to every component of the active objects, walking down from each
    // active root (those of the active scene first); components without that operation ignore it.
    void broadcast(std::string_view name, const std::any& argument = {});

    // ---- app state ----
    // Pauses or resumes the app: onPause(paused) on every component of the active objects.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // Quits: onQuit on every component of the active objects, then everything is destroyed.
    void quit();
    bool hasQuit() const { return quit_; }

    // ---- services ----
    TaskScheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    Keyboard& keyboard() { return keyboard_; }
    DeviceInfo& device() { return device_; }
    Storage& storage() { return storage_; }
    Preferences& preferences() { return preferences_; }
    Resources& resources() { return resources_; }
    Settings& settings() { return settings_; }

    // ---- used by SceneObject and Component ----
    void componentAdded(Component& component);
    void componentEnabledChanged(Component& component);
    void objectParentChanged(SceneObject& object);
    void scheduleCall(Component& component, std::string name, float delaySeconds);
    void cancelCalls(const Component& component, std::string_view name);
    Scene& sceneOfRoot(const SceneObject& root) const;
    std::vector<SceneObject*>& rootsOf(Scene& scene) { return scene.roots; }

  private:
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct DelayedCall {
        std::weak_ptr<Component> component;
        std::string name;
        std::int64_t due;
        std::uint64_t sequence;
        std::uint64_t frame;
    };

    bool isFindable(const Component& component) const {
        return !component.destroyed_ && component.object_->activeInHierarchy();
    }
    void runHooks(FrameStage stage);
    void runStarts();
    void runUpdates();
    void runDelayedCalls();
    void applyPendingLoad();
    void releaseDestroyed();

    void beginBuild();
    void endBuild();
    void activate(Component& component);
    void deactivate(Component& component);
    void refreshActive(SceneObject& object);
    void destroyTree(SceneObject& object);
    void loadSceneNow(int buildIndex);
    void quitNow();

    // Declared first so that it outlives every component's tasks.
    TaskScheduler scheduler_;
    FrameClock clock_;
    Random random_;
    Keyboard keyboard_;
    DeviceInfo device_;
    Storage storage_;
    Preferences preferences_;
    Resources resources_;
    Settings settings_;

    std::map<FrameStage, std::vector<std::function<void()>>> hooks_;
    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // live components in creation order
    std::vector<Component*> startQueue_;
    std::vector<Component*> buildQueue_;  // components whose creation waits for the build to end
    int buildDepth_{0};
    bool destroyedPending_{false};

    std::vector<SceneEntry> scenes_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    std::vector<std::unique_ptr<Scene>> retiredScenes_;  // replaced by a load, freed with the objects
    std::optional<int> pendingLoad_;
    bool quitPending_{false};

    std::map<std::string, TemplateFactory, std::less<>> templates_;
    std::vector<DelayedCall> delayedCalls_;
    std::uint64_t callSequence_{0};

    bool inFrame_{false};
    bool paused_{false};
    bool quit_{false};
    Engine* previous_{nullptr};
};

}  // namespace engine
