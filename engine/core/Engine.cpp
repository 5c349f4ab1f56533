// The frame function and the bookkeeping behind objects, components, scenes, templates, delayed
// calls and the app's pause and quit.
#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Advances the game frame by frame and keeps the objects, scenes and queues that a frame works on.
// A step runs hooks, starts, updates, tasks and delayed calls, then applies a pending quit or
// scene load and frees what was destroyed. The component queues hold raw pointers, so destroy only
// marks and unlinks, and releaseDestroyed clears the queues before it drops the owning pointers.
// Changes of active state pass through refreshActive to activate and deactivate, and new
// components wait while a scene or template build is open.
Engine* currentEngine = nullptr;

// The assets folders of a configuration, in the order they are searched.
std::vector<std::filesystem::path> AssetsFolders(const EngineConfig& config) {
    std::vector<std::filesystem::path> folders{config.assetsDirectory};
    folders.insert(folders.end(), config.moreAssetsDirectories.begin(), config.moreAssetsDirectories.end());
    return folders;
}

}  // namespace

Engine::Engine(const EngineConfig& config)
    : random_(config.seed),
      storage_(config.dataDirectory),
      preferences_(storage_),
      resources_(AssetsFolders(config)),
      activeScene_(std::make_unique<Scene>()),
      keptScene_(std::make_unique<Scene>()),
      previous_(currentEngine) {
    keptScene_->name = "DontDestroyOnLoad";
    keptScene_->isLoaded = true;
    activeScene_->isLoaded = true;
    // Engines nest: the one that was current is kept in previous_ and restored by the destructor,
    // so they must be destroyed in the reverse order of their creation.
    currentEngine = this;
}

Engine::~Engine() {
    // Everything is destroyed with its calls while the engine is still whole. The engine counts as
    // quit, so singletons asked for by those calls are not made again; anything a call still makes
    // is destroyed in a further pass.
    quit_ = true;
    // The limit of four passes ends the loop even if the calls of each pass make new objects.
    for (int pass = 0; pass < 4 && !rootObjects().empty(); ++pass) {
        for (SceneObject* root : rootObjects()) {
            destroy(root);
        }
    }
    releaseDestroyed();
    currentEngine = previous_;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine exists");
    return *currentEngine;
}

Engine* Engine::tryCurrent() {
    return currentEngine;
}

// ---- frame ----

void Engine::step(float dtSeconds) {
    // The clock stands still too while paused, so the time left on delayed calls does not run
    // down.
    if (paused_ || quit_) {
        return;
    }
    // While this is set, loadScene and quit only record their request, and applyPendingLoad
    // carries it out once the frame's game code has returned.
    inFrame_ = true;
    // A negative, infinite or NaN step counts as 0 seconds, and the stages below still run.
    clock_.advance(std::isfinite(dtSeconds) && dtSeconds > 0.0f ? dtSeconds : 0.0f);
    scheduler_.beginFrame(clock_.frameCount(), clock_.ticks());
    keyboard_.beginFrame();
    runHooks(FrameStage::Input);
    runHooks(FrameStage::Ui);
    // Starts come before updates, so a component waiting in the queue gets onStart and its first
    // onUpdate in the same frame.
    runStarts();
    runUpdates();
    runHooks(FrameStage::Services);
    scheduler_.resumeDue();
    runDelayedCalls();
    // Follows the updates, tasks and delayed calls, so a load requested by them is in place before
    // this frame's Draw hooks.
    applyPendingLoad();
    // Must follow the stages that walk components by raw pointer; freeing objects earlier would
    // leave them with dangling pointers.
    releaseDestroyed();
    runHooks(FrameStage::Draw);
    inFrame_ = false;
}

void Engine::addHook(FrameStage stage, std::function<void()> hook) {
    hooks_[stage].push_back(std::move(hook));
}

void Engine::runHooks(FrameStage stage) {
    auto found = hooks_.find(stage);
    if (found == hooks_.end()) {
        return;
    }
    for (std::size_t i = 0; i < found->second.size(); ++i) {
        found->second[i]();
    }
}

void Engine::runStarts() {
    // Components enabled by another's onStart start in this same stage.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* component = startQueue_[i];
        // With the mark cleared, a component skipped below as inactive can be queued again by
        // activate when it is next enabled.
        component->startQueued_ = false;
        if (component->started_ || !component->isActiveAndEnabled()) {
            continue;
        }
        // Set before the call, so an onStart that disables and enables its own component does not
        // queue a second start.
        component->started_ = true;
        component->onStart();
    }
    startQueue_.clear();
}

void Engine::runUpdates() {
    // Components created during this stage wait for their onStart in the next frame.
    const std::size_t count = components_.size();
    // Walks by index because an onUpdate may add components and make the vector reallocate. With
    // 10 components at the start, one added meanwhile gets index 10 and is not reached.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        if (component->started_ && component->isActiveAndEnabled()) {
            component->onUpdate();
        }
    }
}

// ---- objects ----

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
    // Under a destroyed parent the new object would be released with it, so it becomes a root of
    // the active scene instead.
    if (parent && parent->destroyed_) {
        parent = nullptr;
    }
    auto object = std::make_shared<SceneObject>(SceneObject::ConstructionKey{}, *this, std::move(name));
    // This shared pointer keeps the object alive; the parent, child and root links are raw
    // pointers.
    objects_.push_back(object);
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(object.get());
        // The state can be copied without any calls, since the new object has no components yet.
        object->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        // The scene is recorded on the root; for a child it is found by walking up, as
        // isKeptAcrossLoads does.
        object->scene_ = activeScene_.get();
        activeScene_->roots.push_back(object.get());
    }
    return object.get();
}

// Ends an object and its subtree in two rounds: onDisable through refreshActive while nothing is
// marked destroyed yet, then onDestroy through destroyTree. The memory stays until
// releaseDestroyed, so raw pointers can still be read for their destroyed_ flag. Null and objects
// already being destroyed are ignored.
void Engine::destroy(SceneObject* object) {
    if (!object || object->destroyed_ || object->destroying_) {
        return;
    }
    object->destroying_ = true;  // a disable call that destroys the object again changes nothing
    if (object->activeInHierarchy_) {
        // Disable calls first, the whole subtree, as a deactivation would make them.
        object->activeSelf_ = false;
        refreshActive(*object);
    }
    destroyTree(*object);
    auto& siblings = object->siblings();
    // Only the top object is unlinked; the links below it stay, as the subtree is released
    // together.
    std::erase(siblings, object);
    if (object->parent_) {
        object->parent_ = nullptr;
    }
    destroyedPending_ = true;
}

void Engine::destroyTree(SceneObject& object) {
    // Marked before any onDestroy runs, so an object created under this one by such a call becomes
    // a root instead of joining the dying tree.
    object.destroyed_ = true;
    for (const auto& component : object.components_) {
        if (component->destroyed_) {
            continue;
        }
        // Covers what deactivate passed over, such as a deferred component that started a task
        // during a build.
        component->stopAllTasks();
        component->destroyed_ = true;
        if (component->created_) {
            component->onDestroy();
        }
    }
    // Copied because an onDestroy may change the child list.
    const auto children = object.children_;
    for (SceneObject* child : children) {
        destroyTree(*child);
    }
}

void Engine::releaseDestroyed() {
    if (!destroyedPending_) {
        return;
    }
    destroyedPending_ = false;
    // The raw pointer lists go first: dropping objects_ can free the components, and these
    // predicates read their destroyed_ flag.
    std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
    std::erase_if(startQueue_, [](const Component* c) { return c->destroyed_; });
    std::erase_if(buildQueue_, [](const Component* c) { return c->destroyed_; });
    std::erase_if(objects_, [](const std::shared_ptr<SceneObject>& o) { return o->destroyed_; });
    // Retired scenes go last, after the objects that may still point to them.
    retiredScenes_.clear();
}

void Engine::keepAcrossLoads(SceneObject* object) {
    if (!object || object->destroyed_) {
        return;
    }
    // A scene holds whole trees, so the move applies to the root: keeping a grandchild also keeps
    // its parent and siblings.
    SceneObject* root = object;
    while (root->parent_) {
        root = root->parent_;
    }
    // Without this return, a second call would move the root to the end of the kept list.
    if (root->scene_ == keptScene_.get()) {
        return;
    }
    std::erase(root->scene_->roots, root);
    root->scene_ = keptScene_.get();
    keptScene_->roots.push_back(root);
}

bool Engine::isKeptAcrossLoads(const SceneObject& object) const {
    const SceneObject* root = &object;
    while (root->parent_) {
        root = root->parent_;
    }
    return root->scene_ == keptScene_.get();
}

SceneObject* Engine::find(std::string_view nameOrPath) const {
    // With a slash, the first part must name an active root and the rest goes to findChild:
    // "A/B/C" looks for "B/C" under each active root "A" until one has an active match. Without a
    // slash, an object at any depth can match.
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view first = nameOrPath.substr(0, slash);
        for (SceneObject* root : rootObjects()) {
            if (root->activeInHierarchy_ && root->name_ == first) {
                if (SceneObject* found = root->findChild(nameOrPath.substr(slash + 1));
                    found && found->activeInHierarchy_) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Objects stand in creation order, so the oldest active match wins.
    for (const auto& object : objects_) {
        if (!object->destroyed_ && object->activeInHierarchy_ && object->name_ == nameOrPath) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (!object->destroyed_ && object->activeInHierarchy_ && object->tag_ == tag) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_) {
        if (!object->destroyed_ && object->activeInHierarchy_ && object->tag_ == tag) {
            found.push_back(object.get());
        }
    }
    return found;
}

std::vector<SceneObject*> Engine::rootObjects() const {
    // Returns a copy, active scene first and kept scene after it, so callers can destroy or create
    // roots while walking it.
    std::vector<SceneObject*> roots = activeScene_->roots;
    roots.insert(roots.end(), keptScene_->roots.begin(), keptScene_->roots.end());
    return roots;
}

Scene& Engine::sceneOfRoot(const SceneObject& root) const {
    return root.scene_ ? *root.scene_ : *activeScene_;
}

// ---- components and activation ----

void Engine::componentAdded(Component& component) {
    components_.push_back(&component);
    // Inside a build, deferred_ holds back activation, deactivation and enable changes for this
    // component until endBuild clears it.
    if (buildDepth_ > 0) {
        component.deferred_ = true;
        buildQueue_.push_back(&component);
        return;
    }
    // On an inactive object nothing runs yet; refreshActive activates the component when the
    // object becomes active.
    if (component.object_->activeInHierarchy_) {
        activate(component);
    }
}

// Can be called repeatedly: created_ and enableNotified_ record which calls were made, so onCreate
// runs once and onEnable once per active period.
void Engine::activate(Component& component) {
    if (component.destroyed_ || component.deferred_) {
        return;
    }
    // The enabled flag is not asked here, so a disabled component on an active object still gets
    // onCreate.
    if (!component.created_) {
        component.created_ = true;
        component.onCreate();
    }
    // Checked after onCreate, because that call may have disabled or destroyed the component,
    // deactivated its object or already led to onEnable.
    if (component.enabled_ && !component.enableNotified_ && !component.destroyed_ &&
        component.object_->activeInHierarchy_) {
        component.enableNotified_ = true;
        component.onEnable();
        if (!component.started_ && !component.startQueued_) {
            component.startQueued_ = true;
            startQueue_.push_back(&component);
        }
    }
}

void Engine::deactivate(Component& component) {
    if (component.deferred_) {
        return;
    }
    // Tasks end here but not in componentEnabledChanged, which is the difference between
    // deactivating an object and disabling a component. The object is already inactive, so
    // onDisable cannot start new ones.
    component.stopAllTasks();
    if (component.enableNotified_) {
        component.enableNotified_ = false;
        component.onDisable();
    }
}

void Engine::componentEnabledChanged(Component& component) {
    // On an inactive object the flag change alone is enough, since activate reads enabled_ when
    // the object becomes active.
    if (component.deferred_ || !component.object_->activeInHierarchy_) {
        return;
    }
    if (component.enabled_) {
        activate(component);
    } else if (component.enableNotified_) {
        component.enableNotified_ = false;
        component.onDisable();
    }
}

void Engine::refreshActive(SceneObject& object) {
    const bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
    const bool active = object.activeSelf_ && parentActive;
    // An unchanged state ends the walk. When a parent becomes active, a child with activeSelf_
    // false stays inactive and its whole subtree is left alone.
    if (active == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = active;
    // Copied because the calls below may add components to the object.
    const auto components = object.components_;
    for (const auto& component : components) {
        // A call may change the object again; stop once it no longer matches.
        if (object.activeInHierarchy_ != active) {
            return;
        }
        if (active) {
            activate(*component);
        } else {
            deactivate(*component);
        }
    }
    const auto children = object.children_;
    for (SceneObject* child : children) {
        // A call may have moved or destroyed the child since the copy. Each child reads its
        // parent's current state, so a change made during this loop is respected.
        if (child->parent_ == &object && !child->destroyed_) {
            refreshActive(*child);
        }
    }
}

void Engine::objectParentChanged(SceneObject& object) {
    // A new parent can switch the object's effective state, which then brings the same calls as
    // any other activation or deactivation.
    refreshActive(object);
}

void Engine::beginBuild() {
    ++buildDepth_;
}

void Engine::endBuild() {
    // Builds nest and only the outermost one activates. An instantiate inside a scene builder
    // takes the depth from 1 to 2 and back to 1, so its components wait for the scene's own
    // endBuild.
    if (--buildDepth_ > 0) {
        return;
    }
    // Creation calls in creation order; a call may start another build, which queues its own.
    auto queue = std::move(buildQueue_);
    buildQueue_.clear();
    // All marks are cleared before the first call, so an onCreate can already activate or enable
    // components that come later in the queue.
    for (Component* component : queue) {
        component->deferred_ = false;
    }
    for (Component* component : queue) {
        if (!component->destroyed_ && component->object_->activeInHierarchy_) {
            activate(*component);
        }
    }
}

// ---- scenes ----

void Engine::registerScene(std::string name, SceneBuilder builder) {
    // The position in this list is the build index. With two entries of one name, loading by name
    // picks the first.
    scenes_.push_back(SceneEntry{std::move(name), std::move(builder)});
}

bool Engine::hasScene(std::string_view name) const {
    return std::any_of(scenes_.begin(), scenes_.end(),
                       [name](const SceneEntry& e) { return e.name == name; });
}

void Engine::loadScene(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            loadScene(static_cast<int>(i));
            return;
        }
    }
    Log::error("Scene '" + std::string(name) + "' is not registered; it cannot be loaded");
}

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " is not registered; it cannot be loaded");
        return;
    }
    if (inFrame_) {
        // A later valid request in the same frame replaces this one; an unregistered index
        // returned above and leaves it in place.
        pendingLoad_ = buildIndex;
    } else {
        loadSceneNow(buildIndex);
    }
}

void Engine::applyPendingLoad() {
    // A quit wins over a load requested in the same frame.
    if (quitPending_) {
        quitNow();
        return;
    }
    if (pendingLoad_) {
        // Emptied before the load runs, so a scene requested by the builder or by onCreate is kept
        // for the next frame and not lost.
        const int index = *std::exchange(pendingLoad_, std::nullopt);
        loadSceneNow(index);
    }
}

void Engine::loadSceneNow(int buildIndex) {
    // Copied because destroy removes each root from the scene's own list. Roots of the kept scene
    // are not touched.
    const auto roots = activeScene_->roots;
    for (SceneObject* root : roots) {
        destroy(root);
    }
    // Destroyed objects may still name the old scene until their memory is released.
    activeScene_->isLoaded = false;
    retiredScenes_.push_back(std::move(activeScene_));
    // Needed when the old scene had no roots: no destroy has set the flag then, and
    // releaseDestroyed would return without freeing the retired scene.
    destroyedPending_ = true;
    // The new scene must be in place before the builder runs, because createObject adds roots to
    // activeScene_.
    activeScene_ = std::make_unique<Scene>();
    activeScene_->name = scenes_[static_cast<std::size_t>(buildIndex)].name;
    activeScene_->buildIndex = buildIndex;
    // A copy, since a builder that registers scenes could make scenes_ reallocate.
    const SceneBuilder builder = scenes_[static_cast<std::size_t>(buildIndex)].builder;
    beginBuild();
    if (builder) {
        builder(*this);
    }
    endBuild();
    // Set after endBuild, so the onCreate and onEnable calls of the build still see false, while
    // sceneLoaded listeners see true.
    activeScene_->isLoaded = true;
    sceneLoaded.emit(*activeScene_);
}

// ---- templates ----

void Engine::registerTemplate(std::string name, TemplateFactory factory) {
    // Registering a name again replaces its factory; objects already instantiated are unaffected.
    templates_.insert_or_assign(std::move(name), std::move(factory));
}

bool Engine::hasTemplate(std::string_view name) const {
    return templates_.find(name) != templates_.end();
}

SceneObject* Engine::instantiate(std::string_view name, SceneObject* parent) {
    auto found = templates_.find(name);
    if (found == templates_.end()) {
        Log::error("Template '" + std::string(name) + "' is not registered; nothing was instantiated");
        return nullptr;
    }
    // A copy, so the factory may register its own name again while it runs.
    const TemplateFactory factory = found->second;
    beginBuild();
    SceneObject* root = createObject(std::string(name), parent);
    if (factory) {
        factory(*root);
    }
    endBuild();
    // An onCreate run by endBuild may have destroyed the root. Its memory is still there, so the
    // flag can be read.
    return root->destroyed_ ? nullptr : root;
}

SceneObject* Engine::instantiate(std::string_view name, SceneObject* parent, Vec3 position,
                                 float rotationDegrees) {
    auto found = templates_.find(name);
    if (found == templates_.end()) {
        Log::error("Template '" + std::string(name) + "' is not registered; nothing was instantiated");
        return nullptr;
    }
    const TemplateFactory factory = found->second;
    beginBuild();
    SceneObject* root = createObject(std::string(name), parent);
    if (factory) {
        factory(*root);
    }
    // Placed before endBuild, so onCreate and onEnable already see the given position and
    // rotation.
    root->setPosition(position);
    root->setRotation(rotationDegrees);
    endBuild();
    return root->destroyed_ ? nullptr : root;
}

// ---- notifications and delayed calls ----

void Engine::broadcast(std::string_view name, const std::any& argument) {
    for (SceneObject* root : rootObjects()) {
        // A handler may destroy or deactivate roots later in the copied list, so each is checked
        // just before its turn.
        if (!root->destroyed_ && root->activeInHierarchy_) {
            root->broadcastMessage(name, argument);
        }
    }
}

void Engine::scheduleCall(Component& component, std::string name, float delaySeconds) {
    // A negative, infinite or NaN delay becomes 0, which still waits for the next frame because of
    // the frame number stored below.
    const double delay = std::isfinite(delaySeconds) && delaySeconds > 0.0f ? delaySeconds : 0.0;
    // Due times are in clock ticks, a billion to the second: a delay of 0.5 adds 500000000. The
    // weak pointer lets the component be freed while the call waits.
    delayedCalls_.push_back(DelayedCall{component.weak_from_this(), std::move(name),
                                        clock_.ticks() + static_cast<std::int64_t>(std::llround(delay * 1e9)),
                                        callSequence_++, clock_.frameCount()});
}

void Engine::cancelCalls(const Component& component, std::string_view name) {
    std::erase_if(delayedCalls_, [&component, name](const DelayedCall& call) {
        return call.name == name && call.component.lock().get() == &component;
    });
}

void Engine::runDelayedCalls() {
    // Due calls are moved out before any runs, so an operation can schedule or cancel calls
    // without disturbing this walk.
    std::vector<DelayedCall> due;
    for (auto it = delayedCalls_.begin(); it != delayedCalls_.end();) {
        if (it->due <= clock_.ticks() && it->frame != clock_.frameCount()) {
            due.push_back(std::move(*it));
            it = delayedCalls_.erase(it);
        } else {
            ++it;
        }
    }
    // One long frame can make several calls due. Those due at 1.5 and 2.0 seconds run in that
    // order, and equal times run in the order they were scheduled.
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (const DelayedCall& call : due) {
        // The lock keeps the component alive during its operation. The flag is checked as well,
        // because a destroyed component stays in memory until releaseDestroyed.
        std::shared_ptr<Component> component = call.component.lock();
        if (!component || component->destroyed_) {
            continue;
        }
        if (!component->callOperation(call.name)) {
            Log::error("Delayed call '" + call.name + "' on '" + component->object().name() + "' (" +
                       component->typeName() + "): no operation of that name");
        }
    }
}

// ---- app state ----

void Engine::setPaused(bool paused) {
    if (paused_ == paused || quit_) {
        return;
    }
    paused_ = paused;
    // Copied because an onPause may add components; those get no call for this change.
    const auto components = components_;
    for (Component* component : components) {
        if (isFindable(*component) && component->created_) {
            component->onPause(paused);
        }
    }
}

void Engine::quit() {
    if (quit_) {
        return;
    }
    if (inFrame_) {
        quitPending_ = true;
    } else {
        quitNow();
    }
}

void Engine::quitNow() {
    quitPending_ = false;
    // Set before the calls, so a quit requested from an onQuit returns at once.
    quit_ = true;
    const auto components = components_;
    for (Component* component : components) {
        if (isFindable(*component) && component->created_) {
            component->onQuit();
        }
    }
    // Starts after the onQuit loop has finished, so each onQuit can still use the other objects.
    for (SceneObject* root : rootObjects()) {
        destroy(root);
    }
    // Preferences whose last write failed have one more try before the run ends.
    preferences_.writePending();
}

}  // namespace engine
