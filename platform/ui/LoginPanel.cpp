// The log-in screen's rules, request and hand-overs.
#include "platform/ui/LoginPanel.h"

#include "engine/core/OperationArgument.h"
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

LoginPanel::LoginPanel() {
    defineHandler("ValidateUserPassword", [this](const std::any& text) {
        ValidateUserPassword(engine::OperationArgument::asText(text).value_or(""));
    });
    defineOperation("Login", [this] { Login(); });
    defineOperation("Close", [this] { Close(); });
    defineOperation("RecoverPassword", [this] { RecoverPassword(); });
    defineOperation("Register", [this] { Register(); });
    defineOperation("DeleteUser", [this] { DeleteUser(); });
}

void LoginPanel::ValidateUserPassword(const std::string& /*s*/) {
    if (engine::ui::Button* button = loginButton.get()) {
        button->setInteractable(HasText(userNameField) && HasText(passwordField));
    }
}

void LoginPanel::Login() {}

void LoginPanel::Close() {
    initialize = true;
    internetAvailable = false;
    Hide();
}

void LoginPanel::RecoverPassword() {
    LeaveFor(BixAppUI::Instance()->resetPasswordPanel.get());
}

void LoginPanel::Register() {
    LeaveFor(BixAppUI::Instance()->registerPanel.get());
}

void LoginPanel::DeleteUser() {
    LeaveFor(BixAppUI::Instance()->deleteUserPanel.get());
}

void LoginPanel::LeaveFor(PanelBase* next) {
    initialize = false;
    Hide();
    SetActive(panelLogin, false);
    if (next) {
        next->Show(kAnimationDuration);
    }
}

void LoginPanel::OnShow() {
    if (engine::ui::Button* button = closeButton.get()) {
        button->object().setActive(false);
    }
    SetActive(panelLogin, true);
    ValidateUserPassword("");
}

void LoginPanel::OnHide() {
    if (!initialize) {
        return;
    }
    if (internetAvailable) {
        if (TrophiesPanel* trophies = BixAppUI::Instance()->trophiesPanel.get()) {
            trophies->UploadTrohpies();
        }
    } else {
        Managers::BixApp::Instance()->Initialize(false);
    }
    SetActive(panelLogin, false);
}

}  // namespace Vorsa::Framework::UI
