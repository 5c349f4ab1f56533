// The deletion confirmation.
#include "platform/ui/AlertDeletePanel.h"

namespace Vorsa::Framework::UI {

// Ties the container object to the panel's visibility: showing activates it, hiding deactivates
// it, and Cancel, offered to the scene as an operation, deactivates it without waiting for OnHide.
AlertDeletePanel::AlertDeletePanel() {
    defineOperation("Cancel", [this] { Cancel(); });
}

void AlertDeletePanel::Cancel() {
    Hide();
    if (engine::SceneObject* container = alertPanel.get()) {
        container->setActive(false);
    }
}

void AlertDeletePanel::OnShow() {
    if (engine::SceneObject* container = alertPanel.get()) {
        container->setActive(true);
    }
}

void AlertDeletePanel::OnHide() {
    if (engine::SceneObject* container = alertPanel.get()) {
        container->setActive(false);
    }
}

}  // namespace Vorsa::Framework::UI
