// Password recovery by three chosen answers.
#include "platform/ui/PasswordResetMethod2Panel.h"

#include "framework/localization/VorsaLanguage.h"
#include "framework/localization/VorsaLocalize.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/PanelControls.h"
#include "platform/ui/PasswordResetPanel.h"

namespace Vorsa::Framework::UI {
namespace {

using Localization::VorsaLanguage;
using Managers::BixApp;

}  // namespace

// The three operations cover the whole step: leave it, judge the choices again, or send them.
// SetData must have filled the lists before PasswordResetContinue can send anything, because the
// ids come from the stored answers.
PasswordResetMethod2Panel::PasswordResetMethod2Panel() {
    // The back control (and Escape): returns to the log-in screen.
    defineOperation("Close", [this] { PasswordResetPanel::BackToLogin(*this, panel2Method); });
    defineOperation("ValidateUserData", [this] { ValidateUserData(); });
    defineOperation("PasswordResetContinue", [this] { PasswordResetContinue(); });
}

// The choices are judged on showing as well as at the end of SetData, so the button fits the lists
// whichever of the two runs last.
void PasswordResetMethod2Panel::OnShow() {
    ValidateUserData();
}

void PasswordResetMethod2Panel::ValidateUserData() {
    engine::ui::Button* button = method2QuestionContinueButton.get();
    if (!button) {
        return;
    }
    bool chosen = true;
    for (const auto& dropdown : method2AnswerDropdowns) {
        const engine::ui::Dropdown* list = dropdown.get();
        // One gap is enough to clear the flag, and it stays cleared: values 0, 2 and -1 give
        // false, 0, 2 and 1 give true. A drop-down that is not set counts as not chosen, and the
        // test order keeps it from being read.
        chosen = chosen && list && list->value() != -1;
    }
    button->setInteractable(chosen);
}

void PasswordResetMethod2Panel::SetData(const BixApp::RecoverProcessBeginData& recoverProcessData) {
    // The position in this array ties a list to its drop-down and later to its id: a1 belongs to
    // drop-down 0, a2 to 1 and a3 to 2. A missing list becomes an empty one.
    answers = {recoverProcessData.a1.value_or(std::vector<BixApp::AnswerData>{}),
               recoverProcessData.a2.value_or(std::vector<BixApp::AnswerData>{}),
               recoverProcessData.a3.value_or(std::vector<BixApp::AnswerData>{})};
    for (std::size_t k = 0; k < answers.size(); ++k) {
        engine::ui::Dropdown* list = method2AnswerDropdowns[k].get();
        if (!list) {
            // A missing drop-down is passed over, and the others are still filled.
            // PasswordResetContinue then refuses to send, as it needs a choice from all three.
            continue;
        }
        // Brings the prompt into the current language before the options are replaced; a caption
        // without a VorsaLocalize is left as it is.
        if (engine::ui::Text* caption = list->captionText()) {
            if (auto* localize = caption->object().getComponent<Localization::VorsaLocalize>()) {
                localize->Localize();
            }
        }
        list->clearOptions();
        std::vector<std::string> offered;
        for (const BixApp::AnswerData& answer : answers[k]) {
            // No answer is filtered out or moved here. PasswordResetContinue relies on that:
            // option number i must stay entry i of answers[k], or a wrong id would be sent.
            offered.push_back(answer.answer);
        }
        list->addOptions(offered);
    }
    ValidateUserData();
}

void PasswordResetMethod2Panel::PasswordResetContinue() {
    // The ids are gathered before the request is begun, so a missing choice can return early with
    // nothing to undo.
    std::array<std::string, 3> ids;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const engine::ui::Dropdown* list = method2AnswerDropdowns[k].get();
        // A missing drop-down is treated like one without a choice, so the range test below covers
        // both.
        const int index = list ? list->value() : -1;
        // Every list needs a choice (the continue button is disabled otherwise).
        if (index < 0 || static_cast<std::size_t>(index) >= answers[k].size()) {
            return;
        }
        // The drop-down shows the answer's text, but the service gets its id. Value 2 in the
        // second list, for example, sends answers[1][2].id as ids[1].
        ids[k] = answers[k][static_cast<std::size_t>(index)].id;
    }
    BixApp* app = BixApp::Instance();
    // The null test comes first, so without a BixApp no request is begun that would have no reply
    // to end it.
    if (!app || !BeginRequest()) {
        return;
    }
    // The progress message goes up before the call, so that the handler's Hide cannot come ahead
    // of it.
    PasswordResetPanel::ShowVerifying();
    app->PasswordResetEndMethod2(
        PasswordResetPanel::RecoveringUserName(), ids[0], ids[1], ids[2],
        [self = ref<PasswordResetMethod2Panel>()](std::optional<BixApp::RecoverProcessEndData> reply) {
            if (PasswordResetMethod2Panel* panel = self.get()) {
                panel->PasswordResetEndMethod2Handler(std::move(reply));
            }
        });
}

void PasswordResetMethod2Panel::PasswordResetEndMethod2Handler(
    std::optional<BixApp::RecoverProcessEndData> recoverProcessEndData) {
    // Matches the BeginRequest in PasswordResetContinue and stands before the early return, so a
    // refusal ends the request too.
    EndRequest();
    if (AlertPanel* alert = AlertOfRoot()) {
        alert->Hide();
    }
    if (!recoverProcessEndData ||
        recoverProcessEndData->s != static_cast<std::int32_t>(BixApp::ERecoverProcessResult::Ok)) {
        // No answer at all is reported as a lost connection, a refusal with the service's message.
        startTask(ErrorTask(ref<PasswordResetMethod2Panel>(), recoverProcessEndData
                                                                  ? recoverProcessEndData->m
                                                                  : std::string("ERROR_NO_INTERNET")));
        return;
    }
    // Stored for the new-password panel, which sends it with the reset. A reply without player
    // data empties it, so no id from an earlier recovery stays behind.
    PasswordResetPanel::userID =
        recoverProcessEndData->player_data ? recoverProcessEndData->player_data->id : "";
    PasswordResetPanel::ShowNewPasswordPanel(0.5f);
    Hide();
    if (engine::SceneObject* container = panel2Method.get()) {
        container->setActive(false);
    }
}

// Works on its own copies of the Ref and the message, which live in the coroutine across both
// waits. Counted from the refusal, the message appears after 0.5 seconds and the panel hides after
// 0.5 + 2.5 = 3 seconds.
engine::Task PasswordResetMethod2Panel::ErrorTask(engine::Ref<PasswordResetMethod2Panel> self,
                                                  std::string message) {
    co_await engine::waitSeconds(kErrorMessageDelay);
    if (AlertPanel* alert = AlertOfRoot()) {
        alert->Show(VorsaLanguage::Get(message, PasswordResetPanel::kSheet), EAlertType::Error, 0.0f);
        alert->invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
    }
    co_await engine::waitSeconds(kErrorCloseDelay);
    // Looked up again after the second wait, because the panel may have gone while the message was
    // being read.
    if (PasswordResetMethod2Panel* panel = self.get()) {
        panel->Hide();
    }
}

}  // namespace Vorsa::Framework::UI
