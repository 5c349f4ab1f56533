// The account deletion screen's rules, request and way back.
#include "platform/ui/UserDeletePanel.h"

#include "engine/core/OperationArgument.h"
#include "framework/localization/VorsaLanguage.h"
#include "platform/core/BixApp.h"
#include "platform/ui/BixAppUI.h"

namespace Vorsa::Framework::UI {
namespace {

bool HasText(const engine::Ref<engine::ui::InputField>& field) {
    const engine::ui::InputField* input = field.get();
    return input && !input->text().empty();
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.get()) {
        target->setActive(active);
    }
}

}  // namespace

UserDeletePanel::UserDeletePanel() {
    defineHandler("ValidateUserPassword", [this](const std::any& text) {
        ValidateUserPassword(engine::OperationArgument::asText(text).value_or(""));
    });
    defineOperation("showAlert", [this] { showAlert(); });
    defineOperation("Delete", [this] { Delete(); });
    defineOperation("Close", [this] { Close(); });
}

void UserDeletePanel::ValidateUserPassword(const std::string& /*s*/) {
    if (engine::ui::Button* button = deleteButton.get()) {
        button->setInteractable(HasText(userNameField) && HasText(passwordField));
    }
}

void UserDeletePanel::showAlert() {
    if (AlertDeletePanel* confirmation = alertPanel.get()) {
        confirmation->Show(kAnimationDuration);
    }
}

void UserDeletePanel::Delete() {
    if (AlertDeletePanel* confirmation = alertPanel.get()) {
        confirmation->Hide();
    }
    if (AlertPanel* alert = BixAppUI::Instance()->alertPanel.get()) {
        alert->Show(Localization::VorsaLanguage::Get("LOGING_IN_POPUP_MESSAGE", "DELETE_USER_PANEL"),
                    EAlertType::Progress, 0.0f);
    }
}

void UserDeletePanel::Close() {
    Hide();
    SetActive(panelDeleteUser, false);
    if (LoginPanel* login = BixAppUI::Instance()->loginPanel.get()) {
        login->Show(kAnimationDuration);
    }
}

void UserDeletePanel::OnShow() {
    if (engine::ui::Button* button = closeButton.get()) {
        button->object().setActive(true);
    }
    SetActive(panelDeleteUser, true);
    ValidateUserPassword("");
}

}  // namespace Vorsa::Framework::UI
