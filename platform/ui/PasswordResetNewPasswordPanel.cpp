// Setting the new password and going back to the log-in screen.
#include "platform/ui/PasswordResetNewPasswordPanel.h"

#include "engine/core/Log.h"
#include "framework/localization/VorsaLanguage.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/PanelControls.h"
#include "platform/ui/PasswordResetPanel.h"

namespace Vorsa::Framework::UI {
namespace {

using Localization::VorsaLanguage;
using Managers::BixApp;

}  // namespace

// This step depends on PasswordResetPanel::userID, which the handler of either method sets before
// this panel is shown; the panel itself does not look up the player.
PasswordResetNewPasswordPanel::PasswordResetNewPasswordPanel() {
    // The back control (and Escape): returns to the log-in screen.
    defineOperation("Close", [this] { PasswordResetPanel::BackToLogin(*this, panelPasswordNew); });
    defineOperation("PasswordReset", [this] { PasswordReset(); });
}

// Success and the back control both switch the container off, so it has to be switched on again
// here. The fields are emptied so that a password typed on an earlier visit does not reappear.
void PasswordResetNewPasswordPanel::OnShow() {
    if (engine::SceneObject* container = panelPasswordNew.get()) {
        container->setActive(true);
    }
    for (const auto* field : {&newPasswordField, &confirmNewPasswordField}) {
        if (engine::ui::InputField* shown = field->get()) {
            shown->setText("");
        }
    }
}

void PasswordResetNewPasswordPanel::PasswordReset() {
    BixApp* app = BixApp::Instance();
    // Without a BixApp the test stops before BeginRequest, so no request is left waiting for a
    // reply.
    if (!app || !BeginRequest()) {
        return;
    }
    app->PasswordReset(
        PasswordResetPanel::userID, TextOf(newPasswordField), TextOf(confirmNewPasswordField),
        [self = ref<PasswordResetNewPasswordPanel>()](std::optional<BixApp::PasswordResetData> reply) {
            // The panel can be gone by the time the reply comes; the Ref then gives null and
            // nothing is handled.
            if (PasswordResetNewPasswordPanel* panel = self.get()) {
                panel->PasswordResetHandler(std::move(reply));
            }
        });
    if (AlertPanel* alert = AlertOfRoot()) {
        alert->Show(VorsaLanguage::Get("POPUP_MESSAGE_SENDING_NEW_PASSWORD", PasswordResetPanel::kSheet),
                    EAlertType::Progress, 0.0f);
    }
}

void PasswordResetNewPasswordPanel::PasswordResetHandler(
    std::optional<BixApp::PasswordResetData> passwordResetData) {
    // Ends the request ahead of the outcome test, since the refusal branch returns early and
    // leaves the panel up for another try.
    EndRequest();
    if (!passwordResetData ||
        passwordResetData->s != static_cast<std::int32_t>(BixApp::EResetPasswordResult::Ok)) {
        // No answer at all is reported as a lost connection, a refusal with the service's message.
        const std::string key = passwordResetData ? passwordResetData->m : std::string("ERROR_NO_INTERNET");
        if (BixApp::DebugEnabled()) {
            engine::Log::info("Password reset failed: " + key);
        }
        startTask(ErrorTask(key));
        return;
    }
    // The root may be null; the lookups below test for that, so the steps that need no root still
    // run.
    BixAppUI* root = BixAppUI::Instance();
    if (AlertPanel* alert = AlertOfRoot()) {
        alert->SetMessage(VorsaLanguage::Get(passwordResetData->m, PasswordResetPanel::kSheet),
                          EAlertType::Success, true);
        // The alert, the first recovery panel and this panel get the same delay of 1.5 seconds, so
        // they are due to hide together. If one delay changes, the others and kLoginShowDelay
        // should be looked at with it.
        alert->invoke("Hide", kSuccessReadingDelay);
    }
    if (PasswordResetPanel* first = root ? root->resetPasswordPanel.get() : nullptr) {
        first->invoke("Hide", kSuccessReadingDelay);
    }
    if (engine::SceneObject* screen = panelPRP.get()) {
        screen->setActive(false);
    }
    if (LoginPanel* login = root ? root->loginPanel.get() : nullptr) {
        // The log-in fields are emptied before the panel is shown, so the old name and password
        // are not seen when it comes back.
        for (const auto* field : {&login->userNameField, &login->passwordField}) {
            if (engine::ui::InputField* shown = field->get()) {
                shown->setText("");
            }
        }
        // With 2.0 seconds against 1.5 for the hides, the log-in panel starts half a second after
        // the recovery panels begin to close.
        login->Show(kLoginShowDelay);
    }
    invoke("Hide", kSuccessReadingDelay);
    if (engine::SceneObject* container = panelPasswordNew.get()) {
        container->setActive(false);
    }
    if (BixApp::DebugEnabled()) {
        engine::Log::info("Password reset sucessful");
    }
}

// Needs no reference to the panel, because after the wait it touches just the alert and the panel
// stays open. The message is taken by value so that it outlives the handler that started the task.
engine::Task PasswordResetNewPasswordPanel::ErrorTask(std::string message) {
    co_await engine::waitSeconds(kErrorMessageDelay);
    if (AlertPanel* alert = AlertOfRoot()) {
        alert->Show(VorsaLanguage::Get(message, PasswordResetPanel::kSheet), EAlertType::Error, 0.0f);
        alert->invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
    }
}

}  // namespace Vorsa::Framework::UI
