// Walking up the canvas groups.
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine::ui {

// Climbs from the object to its root and stops at the first enabled group that forbids; an
// interactable group nearer the object cannot override it.
bool CanvasGroup::allowsInteraction(const SceneObject& object) {
    for (const SceneObject* node = &object; node; node = node->parent()) {
        for (const CanvasGroup* group : node->getComponents<CanvasGroup>()) {
            if (group->enabled() && !group->interactable_) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine::ui
