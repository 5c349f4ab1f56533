// The per-frame rule of the deletion screen's widgets.
#include "platform/ui/BehaviourAlertDeletePanel.h"

#include "platform/ui/AlertPanel.h"

namespace Vorsa::Framework::UI {
namespace {

// Polls the alert once a frame and switches the five widgets to the opposite of its lock, so a
// notice, which does not lock, leaves them visible.
bool IsActive(const BehaviourAlertDeletePanel::Object& object) {
    const engine::SceneObject* target = object.get();
    return target && target->activeInHierarchy();
}

}  // namespace

void BehaviourAlertDeletePanel::onUpdate() {
    if (!IsActive(deleteUserPanel)) {
        // While the screen is inactive, its widgets keep their last state.
        return;
    }
    const bool shown = !AlertPanel::LocksScreens(alertPanel.get());
    for (const Object* widget : {&userNameDelete, &titleDU, &closeDU, &passwordDelete, &deleteButton}) {
        if (engine::SceneObject* target = widget->get()) {
            target->setActive(shown);
        }
    }
}

}  // namespace Vorsa::Framework::UI
