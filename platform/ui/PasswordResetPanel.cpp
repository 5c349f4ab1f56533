// The first recovery step: finding the account and opening the panel of its recovery method.
#include "platform/ui/PasswordResetPanel.h"

#include "framework/localization/VorsaLanguage.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/PanelControls.h"

namespace Vorsa::Framework::UI {
namespace {

using Localization::VorsaLanguage;
using Managers::BixApp;

// The reply carries its result as a plain integer in s, so the enum values are converted once here
// for the comparisons in PasswordResetStartHandler.
constexpr std::int32_t kOk = static_cast<std::int32_t>(BixApp::ERecoverProcessResult::Ok);
constexpr std::int32_t kNonExistingUser =
    static_cast<std::int32_t>(BixApp::ERecoverProcessResult::NonExistingUser);

// A list the chosen method needs: missing, or holding nothing to choose from.
template <class T>
bool lacks(const std::optional<std::vector<T>>& list) {
    // The presence test must come first, as an absent optional cannot be read. An absent list and
    // a list of size 0 both give true; one entry is enough for false.
    return !list || list->empty();
}

}  // namespace

// Reads the name from the first panel's field at the moment of the call instead of keeping a copy.
// The method panels call it when they send their answers, so the field must still hold the name
// then; OnShow empties it. Without a root or a first panel the result is an empty name.
std::string PasswordResetPanel::RecoveringUserName() {
    const PasswordResetPanel* first = BixAppUI::PanelOf(&BixAppUI::resetPasswordPanel);
    return first ? TextOf(first->userNameField) : std::string();
}

void PasswordResetPanel::ShowVerifying() {
    if (AlertPanel* alert = AlertOfRoot()) {
        alert->SetMessage(VorsaLanguage::Get("POPUP_MESSAGE_VERIFYING", kSheet), EAlertType::Progress, false);
        alert->Show(0.0f);
    }
}

// The new-password panel is reached through the first panel, so the method panels need no
// reference to it. If either panel is missing, nothing is shown.
void PasswordResetPanel::ShowNewPasswordPanel(float delay) {
    if (const PasswordResetPanel* first = BixAppUI::PanelOf(&BixAppUI::resetPasswordPanel)) {
        if (PasswordResetNewPasswordPanel* next = first->newPasswordPanel.get()) {
            next->Show(delay);
        }
    }
}

PasswordResetPanel::PasswordResetPanel() {
    defineOperation("FindUser", [this] { FindUser(); });
    defineOperation("Close", [this] { Close(); });
}

// Undoes what Close did to the container and starts with an empty name.
void PasswordResetPanel::OnShow() {
    if (engine::SceneObject* container = panelPasswordReset.get()) {
        container->setActive(true);
    }
    if (engine::ui::InputField* field = userNameField.get()) {
        field->setText("");
    }
    // Called directly, so the button is disabled for the emptied field without relying on setText
    // to report a change.
    ValidateUser({});
}

// The argument is ignored and the field itself is read, which is why OnShow can pass an empty one.
// A missing field counts as an empty name and disables the button.
void PasswordResetPanel::ValidateUser(const std::string& /*s*/) {
    if (engine::ui::Button* button = findUserButton.get()) {
        const engine::ui::InputField* field = userNameField.get();
        button->setInteractable(field && !field->text().empty());
    }
}

void PasswordResetPanel::FindUser() {
    BixApp* app = BixApp::Instance();
    // BeginRequest is reached when there is a BixApp to send through; PasswordResetStartHandler
    // ends the request.
    if (!app || !BeginRequest()) {
        return;
    }
    const engine::ui::InputField* field = userNameField.get();
    app->PasswordResetStart(
        field ? field->text() : std::string(),
        [self = ref<PasswordResetPanel>()](std::optional<BixApp::RecoverProcessBeginData> reply) {
            // The Ref gives null if the panel has gone before the reply, which is then dropped.
            if (PasswordResetPanel* panel = self.get()) {
                panel->PasswordResetStartHandler(std::move(reply));
            }
        });
    if (AlertPanel* alert = AlertOfRoot()) {
        alert->Show(VorsaLanguage::Get("POPUP_MESSAGE_FIND_USER", kSheet), EAlertType::Progress, 0.0f);
    }
}

void PasswordResetPanel::Close() {
    Hide();
    if (engine::SceneObject* container = panelPasswordReset.get()) {
        container->setActive(false);
    }
    if (BixAppUI* root = BixAppUI::Instance()) {
        if (LoginPanel* login = root->loginPanel.get()) {
            login->Show(0.5f);
        }
    }
}

// Shared by the back controls of the later steps. The step is put away first, then the first
// panel's Close hides that panel and brings the log-in screen back after half a second. Without a
// first panel, the step closes and no log-in panel is shown from here.
void PasswordResetPanel::BackToLogin(PanelBase& step, const engine::Ref<engine::SceneObject>& stepContainer) {
    step.Hide();
    SetActive(stepContainer, false);
    if (PasswordResetPanel* first = BixAppUI::PanelOf(&BixAppUI::resetPasswordPanel)) {
        first->Close();
    }
}

void PasswordResetPanel::PasswordResetStartHandler(
    std::optional<BixApp::RecoverProcessBeginData> recoverProcessBeginData) {
    // Ends the request begun in FindUser before the early returns below, so a lost connection or a
    // refusal leaves room for another try.
    EndRequest();
    AlertPanel* alert = AlertOfRoot();
    if (!recoverProcessBeginData) {
        // No answer at all: the connection is gone. The panel stays for another try.
        if (alert) {
            alert->SetMessage(VorsaLanguage::Get("ERROR_NO_INTERNET", kSheet), EAlertType::Error, true);
            alert->invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
        }
        return;
    }
    BixApp::RecoverProcessBeginData reply = std::move(*recoverProcessBeginData);
    // A reply can say Ok and still have nothing to choose from. With tq 1 and an empty qs, for
    // example, s becomes kNonExistingUser, so the next test reports a refusal instead of opening a
    // panel with an empty list.
    if (reply.s == kOk && ((reply.tq == 1 && lacks(reply.qs)) || (reply.tq == 2 && lacks(reply.a2)))) {
        reply.s = kNonExistingUser;
        // Translated here already, because the refusal branch shows m as finished text and does
        // not look it up as a key.
        reply.m = VorsaLanguage::Get("ERROR_806", kSheet);
    }
    if (reply.s != kOk) {
        // The begin answer's message is shown as the service wrote it, without a sound.
        if (alert) {
            alert->SetMessage(reply.m, EAlertType::Error, false);
            alert->invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
        }
        return;
    }
    if (alert) {
        // The search message is taken down before the method's panel opens after its half-second
        // delay.
        alert->Hide();
    }
    if (reply.tq == 1) {
        if (PasswordResetMethod1Panel* method = method1Panel.get()) {
            // The panel is shown and its container switched on before SetData fills the lists;
            // SetData ends by judging the continue button for the new reply.
            method->Show(0.5f);
            if (engine::SceneObject* container = panelMethod1.get()) {
                container->setActive(true);
            }
            method->SetData(reply);
        }
    } else if (reply.tq == 2) {
        if (PasswordResetMethod2Panel* method = method2Panel.get()) {
            // The panel's OnShow also judges the continue button, but the lists belong to this
            // reply from SetData on, which therefore repeats the check.
            method->Show(0.5f);
            if (engine::SceneObject* container = panelMethod2.get()) {
                container->setActive(true);
            }
            method->SetData(reply);
        }
    }
}

}  // namespace Vorsa::Framework::UI
