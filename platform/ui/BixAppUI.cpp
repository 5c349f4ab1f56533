#include "platform/ui/BixAppUI.h"

#include "engine/core/Time.h"

namespace Vorsa::Framework::UI {

void BixAppUI::Init() {
    SetAccessIconEnabled(false);
}

void BixAppUI::SetAccessIconEnabled(bool isEnabled) {
    if (engine::SceneObject* icon = accessIcon.get()) {
        icon->setActive(isEnabled);
    }
}

void BixAppUI::SetAccessIconOfRoot(bool isEnabled) {
    if (BixAppUI* root = Instance()) {
        root->SetAccessIconEnabled(isEnabled);
    }
}

void BixAppUI::onUpdate() {
    if (engine::SceneObject* icon = accessIcon.get()) {
        icon->setLocalRotation(icon->localRotation() +
                               kAccessIconSpinDegreesPerSecond * engine::Time::deltaTime());
    }
}

}  // namespace Vorsa::Framework::UI
