// A scene object: a named node of the scene tree with a tag, an active flag, a transform (position,
// scale and rotation about z, local to its parent) and the components attached to it.
// Objects are made and destroyed through the Engine; this class reads and edits one node.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    struct ConstructionKey {
      private:
        friend class Engine;
        ConstructionKey() = default;
    };
    SceneObject(ConstructionKey, Engine& engine, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    // True when this object and every ancestor are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object; enable and disable calls follow for what changes in the hierarchy.
    void setActive(bool active);
    // True once the object has been destroyed.
    bool isDestroyed() const { return destroyed_; }

    // The parent, or nullptr for a root object.
    SceneObject* parent() const { return parent_; }
    // Moves the object under a new parent (nullptr: a root of its scene), at the end of its children.
    // With keepWorldTransform, the object stays where it is on screen.
    void setParent(SceneObject* parent, bool keepWorldTransform = true);
    // The children in order.
    const std::vector<SceneObject*>& children() const { return children_; }
    // The child at a path of names separated by "/" ("Panel/OK"), or nullptr.
    SceneObject* findChild(std::string_view path) const;
    // Position among its siblings (or among its scene's roots).
    int siblingIndex() const;
    // Moves the object to a position among its siblings (clamped to the valid range).
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // The scene that holds the object's root.
    Scene& scene() const;
    // The names from the root down to this object, joined with "/".
    std::string path() const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position) { localPosition_ = position; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) { localScale_ = scale; }
    // Rotation about z relative to the parent, in degrees (clockwise on screen, where y points down).
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    // Position in the scene (world) frame.
    Vec3 position() const;
    void setPosition(Vec3 position);
    // Rotation about z in the world frame, in degrees.
    float rotation() const;
    void setRotation(float degrees);
    // Scale in the world frame (the product of the scales from the root down).
    Vec3 lossyScale() const;
    // Maps a point from this object's frame to the world frame, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Attaches a new component; T's constructor receives args.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& result = *component;
        attach(component);
        return result;
    }
    // The first component of type T (or derived from it), or nullptr.
    template <class T>
    T* getComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->isDestroyed()) {
                return found;
            }
        }
        return nullptr;
    }
    // Every component of type T (or derived from it).
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->isDestroyed()) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // The first component of type T on this object or below it (active objects only unless asked).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = getComponent<T>()) {
            return own;
        }
        for (SceneObject* child : children_) {
            if (T* found = child->getComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Sends a named notification to every component of this object and of its active descendants.
    void broadcastMessage(std::string_view name, const std::any& argument = {});

    // A weak handle to this object.
    Ref<SceneObject> ref() { return Ref<SceneObject>(weak_from_this()); }

  private:
    friend class Engine;

    void attach(const std::shared_ptr<Component>& component);
    std::vector<SceneObject*>& siblings() const;
    void collectBroadcastTargets(std::vector<Component*>& targets) const;

    Engine& engine_;
    std::string name_;
    std::string tag_{"Untagged"};
    bool activeSelf_{true};
    bool activeInHierarchy_{true};
    bool destroyed_{false};
    bool destroying_{false};
    SceneObject* parent_{nullptr};
    Scene* scene_{nullptr};  // for roots; children use their root's
    std::vector<SceneObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Vec3 localPosition_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    float localRotation_{0.0f};
};

}  // namespace engine
