// The offered account's confirmation and the four outcomes of its connection test.
#include "platform/ui/ActiveSessionPanel.h"

#include "engine/ui/CanvasGroup.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixComunications.h"
#include "platform/ui/BixAppUI.h"

namespace Vorsa::Framework::UI {
namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.get()) {
        target->setActive(active);
    }
}

}  // namespace

ActiveSessionPanel::ActiveSessionPanel() {
    defineOperation("ConfirmUser", [this] { ConfirmUser(); });
    defineOperation("DenyUser", [this] { DenyUser(); });
}

void ActiveSessionPanel::ConfirmUser() {}

void ActiveSessionPanel::DenyUser() {}

void ActiveSessionPanel::ConfirmedUserInternetConnectionOKDelegate() {}

void ActiveSessionPanel::ConfirmedUserInternetConnectionFailedDelegate() {}

void ActiveSessionPanel::DeniedUserInternetConnectionOKDelegate() {}

void ActiveSessionPanel::DeniedUserInternetConnectionFailedDelegate() {}

void ActiveSessionPanel::OnShow() {
    SetInteractable(true);
    SetActive(PanelActiveSession, true);
}

void ActiveSessionPanel::OnHide() {}

void ActiveSessionPanel::SetInteractable(bool interactable) {
    if (auto* group = object().getComponent<engine::ui::CanvasGroup>()) {
        group->setInteractable(interactable);
    }
}

}  // namespace Vorsa::Framework::UI
