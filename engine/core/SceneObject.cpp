// Hierarchy edits, transforms and broadcasts of one scene object; activation changes are handed to
// the engine, which makes the enable and disable calls.
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Turns x and y about the z axis and leaves z alone: (1, 0) by 90 degrees gives (0, 1), up to
// rounding. Zero degrees returns the input exactly.
Vec3 rotated(Vec3 v, float degrees) {
    if (degrees == 0.0f) {
        return v;
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An axis scaled to zero cannot be inverted, so it yields 0 rather than infinity or NaN.
float divided(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

}  // namespace

SceneObject::SceneObject(ConstructionKey, Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)) {}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        return;
    }
    activeSelf_ = active;
    // The same engine call as after a parent change, since either can alter whether this subtree
    // is active.
    engine_.objectParentChanged(*this);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldTransform) {
    if (destroyed_ || parent == parent_) {
        return;
    }
    // Walks from the new parent up to its root. Meeting this object means the move would close a
    // loop, and the parent walks in scene(), path() and position() would then never end.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::error("'" + name_ + "' cannot become a child of itself or of its own descendant");
            return;
        }
    }
    if (parent && parent->destroyed_) {
        return;
    }
    // World values are computed through parent_, so they must be read before it changes.
    const Vec3 worldPosition = position();
    const float worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    Scene& ownScene = scene();
    // siblings() chooses its list from parent_, so the removal has to come before the
    // reassignment.
    std::erase(siblings(), this);
    parent_ = parent;
    if (parent) {
        // Only a root holds a scene pointer; a child finds its scene through its root. An object
        // that becomes a root stays in the scene it was in.
        scene_ = nullptr;
        parent->children_.push_back(this);
    } else {
        scene_ = &ownScene;
        ownScene.roots.push_back(this);
    }
    // Without this the local values stay as they are and the object shifts with its new parent.
    // World scale 2 under a parent of scale 4 becomes local scale 0.5.
    if (keepWorldTransform) {
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3{1.0f, 1.0f, 1.0f};
        localScale_ = {divided(worldScale.x, parentScale.x), divided(worldScale.y, parentScale.y),
                       divided(worldScale.z, parentScale.z)};
        setRotation(worldRotation);
        setPosition(worldPosition);
    }
    // Comes last, so that enable and disable calls see finished links and transforms.
    engine_.objectParentChanged(*this);
}

// Takes the first child matching each name and never backtracks: with two children "A", only the
// first is searched for "A/B". Inactive children count, and an empty path returns this object.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const SceneObject* child : node->children_) {
            if (child->name_ == name) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        node = next;
        // "Panel/OK" leaves "OK" for the next round; the last name leaves an empty path, which
        // ends the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(node);
}

// Returns the live list, so edits through it change the real order.
std::vector<SceneObject*>& SceneObject::siblings() const {
    return parent_ ? parent_->children_ : engine_.rootsOf(scene());
}

int SceneObject::siblingIndex() const {
    const auto& list = siblings();
    const auto found = std::find(list.begin(), list.end(), this);
    return found == list.end() ? 0 : static_cast<int>(found - list.begin());
}

void SceneObject::setSiblingIndex(int index) {
    auto& list = siblings();
    auto found = std::find(list.begin(), list.end(), this);
    if (found == list.end()) {
        return;
    }
    list.erase(found);
    // Clamped after the removal, so the index is the final place: in A, B, C, moving A to 1 gives
    // B, A, C.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, this);
}

void SceneObject::setAsLastSibling() {
    // The size is one past the last place, and the clamp brings it back: with three siblings, 3
    // becomes 2.
    setSiblingIndex(static_cast<int>(siblings().size()));
}

Scene& SceneObject::scene() const {
    const SceneObject* root = this;
    while (root->parent_) {
        root = root->parent_;
    }
    return engine_.sceneOfRoot(*root);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Vec3 SceneObject::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void SceneObject::setPosition(Vec3 position) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
}

// Angles add up along the parents without wrapping, so 350 under 20 reads 370.
float SceneObject::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void SceneObject::setRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
}

Vec3 SceneObject::lossyScale() const {
    return parent_ ? scaled(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, then rotates, then moves. With this object at (10, 0), scale 2 and rotation 90, local
// (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 SceneObject::transformPoint(Vec3 local) const {
    return position() + rotated(scaled(local, lossyScale()), rotation());
}

// Undoes transformPoint's steps in reverse order: (10, 2) becomes (0, 2), then (2, 0), then (1,
// 0). An axis of zero scale gives 0.
Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    const Vec3 unrotated = rotated(world - position(), -rotation());
    const Vec3 scale = lossyScale();
    return {divided(unrotated.x, scale.x), divided(unrotated.y, scale.y), divided(unrotated.z, scale.z)};
}

void SceneObject::attach(const std::shared_ptr<Component>& component) {
    component->object_ = this;
    components_.push_back(component);
    // A component added to a destroyed object is stored but marked destroyed at once, so handles
    // to it read null and the engine is not told of it.
    if (destroyed_) {
        component->destroyed_ = true;
        return;
    }
    engine_.componentAdded(*component);
}

void SceneObject::broadcastMessage(std::string_view name, const std::any& argument) {
    // Targets are gathered before any handler runs, because handlers may change the component and
    // child lists being walked. Whatever they add does not get this message.
    std::vector<Component*> targets;
    collectBroadcastTargets(targets);
    for (Component* target : targets) {
        // An earlier handler may have destroyed or hidden what comes later.
        if (!target->isDestroyed() && target->object().activeInHierarchy()) {
            target->callOperation(name, argument);
        }
    }
}

// Depth first, an object's own components before those of its children. An inactive object cuts
// off its whole subtree, while a component's enabled state is not checked.
void SceneObject::collectBroadcastTargets(std::vector<Component*>& targets) const {
    if (destroyed_ || !activeInHierarchy_) {
        return;
    }
    for (const auto& component : components_) {
        targets.push_back(component.get());
    }
    for (const SceneObject* child : children_) {
        child->collectBroadcastTargets(targets);
    }
}

}  // namespace engine
