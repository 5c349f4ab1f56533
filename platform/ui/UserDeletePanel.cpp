// The account deletion screen's rules, request and way back.
#include "platform/ui/UserDeletePanel.h"

#include "engine/core/Log.h"
#include "engine/core/OperationArgument.h"
#include "framework/localization/VorsaLanguage.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixDebug.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/PanelControls.h"

namespace Vorsa::Framework::UI {
namespace {

// Runs the account deletion form from its two text fields to the reply. showAlert asks for
// confirmation, whose accept button calls Delete; Delete sends the fields' text and shows a
// progress alert, and GetUserSessionHandler turns the reply into a message. BeginRequest and
// EndRequest bracket the exchange. After a success or a missing reply the log-in panel comes back;
// after a refusal this panel stays.
constexpr const char* kSheet = "DELETE_USER_PANEL";

std::string Text(const std::string& key) {
    return Localization::VorsaLanguage::Get(key, kSheet);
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

// Reads both fields afresh, so an edit in either one can trigger it: a filled name with an empty
// password gives true && false, and the button cannot be pressed.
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
    // The reply may come after the panel is gone, so the callback holds a Ref and looks the panel
    // up again instead of capturing this.
    engine::Ref<UserDeletePanel> self = ref<UserDeletePanel>();
    const std::string user = userNameField ? userNameField->text() : std::string();
    const std::string password = passwordField ? passwordField->text() : std::string();
    Managers::BixApp* app = Managers::BixApp::Instance();
    // BeginRequest is asked only when the app exists, so a missing app does not leave a request
    // begun with no reply to end it.
    if (!app || !BeginRequest()) {
        return;
    }
    app->DeleteUser(user, password, [self](std::optional<Managers::BixApp::UserLoginData> reply) {
        if (UserDeletePanel* panel = self.get()) {
            panel->GetUserSessionHandler(std::move(reply));
        }
    });
    if (AlertDeletePanel* confirmation = alertPanel.get()) {
        confirmation->Hide();
    }
    if (AlertPanel* alert = BixAppUI::PanelOf(&BixAppUI::alertPanel)) {
        alert->Show(Text("LOGING_IN_POPUP_MESSAGE"), EAlertType::Progress, 0.0f);
    }
}

void UserDeletePanel::GetUserSessionHandler(std::optional<Managers::BixApp::UserLoginData> userSessionData) {
    // Comes before the result is examined, so a failed deletion ends the request too.
    EndRequest();
    AlertPanel* alert = BixAppUI::PanelOf(&BixAppUI::alertPanel);
    // No reply at all is shown as a connection error. Close runs by its operation name after the
    // reading delay, which leaves the message on screen first.
    if (!userSessionData) {
        if (alert) {
            alert->SetMessage(Text("ERROR_NO_INTERNET"), EAlertType::Error, true);
        }
        invoke("Close", BixAppUI::ALERT_PANEL_READING_DELAY);
    } else if (userSessionData->s == static_cast<std::int32_t>(Managers::BixApp::EUserSessionResult::Ok)) {
        if (alert) {
            alert->SetMessage(Text(userSessionData->m), EAlertType::Success, true);
        }
        invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
        Hide();
        SetActive(panelDeleteUser, false);
        if (LoginPanel* login = BixAppUI::PanelOf(&BixAppUI::loginPanel)) {
            login->Show(kAnimationDuration);
        }
    } else {
        engine::Log::info(userSessionData->m);
        if (alert) {
            alert->SetMessage(Text(userSessionData->m), EAlertType::Error, true);
        }
        if (Managers::BixApp::DebugEnabled()) {
            engine::Log::info("Unsuccesfull login: " + userSessionData->m);
            Managers::BixDebug::Log("Unsuccesfull login: " + userSessionData->m);
        }
    }
    // Shared by all three outcomes: whichever message was set goes away after the reading delay.
    if (alert) {
        alert->invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
    }
}

void UserDeletePanel::Close() {
    Hide();
    SetActive(panelDeleteUser, false);
    if (LoginPanel* login = BixAppUI::PanelOf(&BixAppUI::loginPanel)) {
        login->Show(kAnimationDuration);
    }
}

void UserDeletePanel::OnShow() {
    if (engine::ui::Button* button = closeButton.get()) {
        button->object().setActive(true);
    }
    SetActive(panelDeleteUser, true);
    // Sets the delete button from what the fields hold at this moment, before any edit has
    // triggered the check.
    ValidateUserPassword("");
}

}  // namespace Vorsa::Framework::UI
