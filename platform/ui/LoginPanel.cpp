// The log-in screen's rules, request and hand-overs.
#include "platform/ui/LoginPanel.h"

#include "engine/core/Log.h"
#include "engine/core/OperationArgument.h"
#include "framework/localization/VorsaLanguage.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixDebug.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/PanelControls.h"
#include "platform/ui/ParentalGate.h"
#include "platform/ui/SignInHandOver.h"

#include <utility>

namespace Vorsa::Framework::UI {
namespace {

// Runs a sign-in from button press to platform start. Login takes the request lock and sends both
// fields, and GetUserSessionHandler releases it and sorts the answer into no reply, success or
// refusal. Two flags carry the outcome to OnHide, which runs once the panel has shrunk away:
// initialize says whether to start the platform at all, internetAvailable says whether to start it
// online. Any path that hides the panel must therefore have set them before the shrink ends.
constexpr const char* kSheet = "LOGIN_PANEL";

std::string Text(const std::string& key) {
    return Localization::VorsaLanguage::Get(key, kSheet);
}

}  // namespace

LoginPanel::LoginPanel() {
    defineHandler("ValidateUserPassword", [this](const std::any& text) {
        ValidateUserPassword(engine::OperationArgument::asText(text).value_or(""));
    });
    defineOperation("Login", [this] { Login(); });
    // GetUserSessionHandler reaches this operation by its name through a delayed invoke, so the
    // two strings must stay the same.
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

void LoginPanel::Login() {
    engine::Ref<LoginPanel> self = ref<LoginPanel>();
    const std::string user = userNameField ? userNameField->text() : std::string();
    const std::string password = passwordField ? passwordField->text() : std::string();
    Managers::BixApp* app = Managers::BixApp::Instance();
    // The app is checked first, so the lock is never taken when there is no request whose answer
    // would release it.
    if (!app || !BeginRequest()) {
        return;
    }
    app->UserLogin(user, password, [self](std::optional<Managers::BixApp::UserLoginData> reply) {
        // The answer may come after the panel is gone; the weak handle then drops it.
        if (LoginPanel* panel = self.get()) {
            panel->GetUserSessionHandler(std::move(reply));
        }
    });
    if (AlertPanel* alert = BixAppUI::PanelOf(&BixAppUI::alertPanel)) {
        alert->SetMessage(Text("LOGING_IN_POPUP_MESSAGE"), EAlertType::Progress, false);
        alert->Show(0.0f);
    }
}

void LoginPanel::OfferNewAccount(const std::string& userName) {
    if (engine::ui::InputField* user = userNameField.get()) {
        user->setText(userName);
    }
    if (engine::ui::InputField* password = passwordField.get()) {
        password->setText("");
    }
    newAccount = true;
}

void LoginPanel::GetUserSessionHandler(std::optional<Managers::BixApp::UserLoginData> userSessionData) {
    EndRequest();
    AlertPanel* alert = BixAppUI::PanelOf(&BixAppUI::alertPanel);
    // Any answer uses up the newcomer greeting, even a refusal: after one wrong password, the next
    // successful sign-in shows the service's own message.
    const bool firstSignIn = std::exchange(newAccount, false);
    if (!userSessionData) {
        if (alert) {
            alert->SetMessage(Text("ERROR_NO_INTERNET"), EAlertType::Error, true);
        }
        // Close, not Hide, because it also sets the flags for an offline start.
        invoke("Close", BixAppUI::ALERT_PANEL_READING_DELAY);
    } else if (userSessionData->s == static_cast<std::int32_t>(Managers::BixApp::EUserSessionResult::Ok)) {
        if (alert) {
            const bool welcomeBack = userSessionData->m == "SUCCESS_200";
            // The service's message doubles as the localization key. For a new account,
            // "SUCCESS_200" becomes kFirstSignInKey, while any other success message keeps its own
            // text.
            alert->SetMessage(Text(firstSignIn && welcomeBack ? kFirstSignInKey : userSessionData->m),
                              EAlertType::Success, true);
        }
        invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
        initialize = true;
        internetAvailable = true;
    } else {
        // A refusal leaves the panel up with the lock released, so the player can try again.
        if (alert) {
            alert->SetMessage(Text(userSessionData->m), EAlertType::Error, true);
        }
        if (Managers::BixApp::DebugEnabled()) {
            engine::Log::info("Unsuccesfull login: " + userSessionData->m);
            Managers::BixDebug::Log("Unsuccesfull login: " + userSessionData->m);
        }
    }
    if (alert) {
        alert->invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
    }
}

void LoginPanel::Close() {
    initialize = true;
    internetAvailable = false;
    Hide();
}

void LoginPanel::RecoverPassword() {
    LeaveFor(BixAppUI::PanelOf(&BixAppUI::resetPasswordPanel));
}

void LoginPanel::Register() {
    LeaveFor(BixAppUI::PanelOf(&BixAppUI::registerPanel));
}

void LoginPanel::DeleteUser() {
    // Deleting an account is for a grown-up: the deletion screen follows a passed gate only.
    ParentalGate::Guard([self = ref<LoginPanel>()] {
        // The gate may be answered much later, so the panel is looked up again first.
        if (LoginPanel* panel = self.get()) {
            panel->LeaveFor(BixAppUI::PanelOf(&BixAppUI::deleteUserPanel));
        }
    });
}

void LoginPanel::LeaveFor(PanelBase* next) {
    // Cleared before hiding so that OnHide returns early and the platform doesn't start behind the
    // next screen.
    initialize = false;
    Hide();
    SetActive(panelLogin, false);
    if (next) {
        // The delay equals the hide animation, so the next panel starts growing as this one
        // finishes shrinking.
        next->Show(kAnimationDuration);
    }
}

void LoginPanel::OnShow() {
    if (engine::ui::Button* button = closeButton.get()) {
        button->object().setActive(false);
    }
    SetActive(panelLogin, true);
    // Sets the button from what the fields already hold, such as a name filled in by
    // OfferNewAccount.
    ValidateUserPassword("");
}

void LoginPanel::OnHide() {
    if (!initialize) {
        return;
    }
    SignInHandOver::Start(internetAvailable);
    SetActive(panelLogin, false);
}

}  // namespace Vorsa::Framework::UI
