// Password recovery by security question and answer.
#include "platform/ui/PasswordResetMethod1Panel.h"

#include "framework/localization/VorsaLanguage.h"
#include "framework/localization/VorsaLocalize.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/DecimalText.h"
#include "platform/ui/PanelControls.h"
#include "platform/ui/PasswordResetPanel.h"

namespace Vorsa::Framework::UI {
namespace {

using Localization::VorsaLanguage;
using Managers::BixApp;

// Shows a drop-down's prompt again in the current language (its caption keeps the prompt while
// nothing is chosen).
void relocalizeCaption(engine::ui::Dropdown& dropdown) {
    // Both steps may find nothing: without a caption text or a VorsaLocalize on its object, the
    // caption keeps its present text.
    if (engine::ui::Text* caption = dropdown.captionText()) {
        if (auto* localize = caption->object().getComponent<Localization::VorsaLocalize>()) {
            localize->Localize();
        }
    }
}

}  // namespace

PasswordResetMethod1Panel::PasswordResetMethod1Panel() {
    // The back control (and Escape): returns to the log-in screen.
    defineOperation("Close", [this] { PasswordResetPanel::BackToLogin(*this, panel1Method); });
    // The operation names are plain strings, separate from the method names, so renaming a method
    // leaves its operation name as it was.
    defineOperation("ValidateData", [this] { ValidateData(); });
    defineOperation("PasswordResetContinue", [this] { PasswordResetContinue(); });
}

// Takes its own copy of the reply. The questions go straight into their drop-down, while the
// answer lists are kept in the panel, because which list to offer is known once SetMethod1Question
// gets an index.
void PasswordResetMethod1Panel::SetData(BixApp::RecoverProcessBeginData recoverProcessData) {
    if (engine::ui::Dropdown* questions = method1QuestionDropdown.get()) {
        relocalizeCaption(*questions);
        questions->clearOptions();
        std::vector<std::string> offered;
        if (recoverProcessData.qs) {
            for (const BixApp::QuestionData& question : *recoverProcessData.qs) {
                // Entries whose status fails this test are left out, so an option's position can
                // differ from its position in the reply. With a missing list, offered stays empty
                // and the drop-down has no options.
                if (DecimalText::IsOne(question.status)) {
                    offered.push_back(question.question);
                }
            }
        }
        questions->addOptions(offered);
    }
    ValidateData();
    // The order fixes the indexing for SetMethod1Question: index 0 reads n1 and index 3 reads n4.
    // A missing list becomes an empty vector, so the array has four entries whatever the reply
    // holds.
    answers = {recoverProcessData.n1.value_or(std::vector<BixApp::AnswerData>{}),
               recoverProcessData.n2.value_or(std::vector<BixApp::AnswerData>{}),
               recoverProcessData.n3.value_or(std::vector<BixApp::AnswerData>{}),
               recoverProcessData.n4.value_or(std::vector<BixApp::AnswerData>{})};
}

// Rebuilds the answer drop-down from the lists that SetData stored, so SetData has to run first.
// Until then the four lists are empty and no answers are offered.
void PasswordResetMethod1Panel::SetMethod1Question(int index) {
    if (engine::ui::Dropdown* list = method1AnswerDropdown.get()) {
        relocalizeCaption(*list);
        list->clearOptions();
        std::vector<std::string> offered;
        // The sign is tested before the cast, since -1 cast to size_t would be a huge number.
        // Index -1 or 4 skips the loop and leaves the answer list without options.
        if (index >= 0 && static_cast<std::size_t>(index) < answers.size()) {
            for (const BixApp::AnswerData& answer : answers[static_cast<std::size_t>(index)]) {
                if (DecimalText::IsOne(answer.status)) {
                    offered.push_back(answer.answer);
                }
            }
        }
        list->addOptions(offered);
    }
    // The answer list has just been replaced, so the button is judged again from what the
    // drop-downs now report.
    ValidateData();
}

void PasswordResetMethod1Panel::ValidateData() {
    if (engine::ui::Button* button = method1QuestionContinueButton.get()) {
        const engine::ui::Dropdown* questions = method1QuestionDropdown.get();
        const engine::ui::Dropdown* list = method1AnswerDropdown.get();
        // A value of 0 is the first option and counts as a choice; a negative value means nothing
        // is chosen. A missing drop-down disables the button, as the null tests come before the
        // values are read.
        button->setInteractable(questions && list && questions->value() >= 0 && list->value() >= 0);
    }
}

void PasswordResetMethod1Panel::PasswordResetContinue() {
    const engine::ui::Dropdown* questions = method1QuestionDropdown.get();
    const engine::ui::Dropdown* list = method1AnswerDropdown.get();
    // Without a chosen answer there is nothing to check (the continue button is disabled then too).
    if (!questions || !list || questions->value() < 0 || list->value() < 0 ||
        static_cast<std::size_t>(list->value()) >= list->options().size()) {
        return;
    }
    BixApp* app = BixApp::Instance();
    // BeginRequest comes last in this test, after the choices are known to be usable, so no
    // request is begun that PasswordResetEndMethod1Handler would not end.
    if (!app || !BeginRequest()) {
        return;
    }
    // Shown before the request goes out, so the handler's Hide comes after it however soon the
    // reply arrives.
    PasswordResetPanel::ShowVerifying();
    app->PasswordResetEndMethod1(
        PasswordResetPanel::RecoveringUserName(), questions->value() + 1,
        list->options()[static_cast<std::size_t>(list->value())],
        [self = ref<PasswordResetMethod1Panel>()](std::optional<BixApp::RecoverProcessEndData> reply) {
            if (PasswordResetMethod1Panel* panel = self.get()) {
                panel->PasswordResetEndMethod1Handler(std::move(reply));
            }
        });
}

void PasswordResetMethod1Panel::PasswordResetEndMethod1Handler(
    std::optional<BixApp::RecoverProcessEndData> recoverProcessEndData) {
    // Ends the request begun in PasswordResetContinue before the outcome is looked at, so success,
    // refusal and a missing reply are treated alike.
    EndRequest();
    if (AlertPanel* alert = AlertOfRoot()) {
        alert->Hide();
    }
    const bool ok = recoverProcessEndData &&
                    recoverProcessEndData->s == static_cast<std::int32_t>(BixApp::ERecoverProcessResult::Ok);
    if (ok) {
        // userID is shared through PasswordResetPanel: the new-password panel reads it when it
        // sends the reset. Without player data it becomes empty, which also clears the id of an
        // earlier recovery.
        PasswordResetPanel::userID =
            recoverProcessEndData->player_data ? recoverProcessEndData->player_data->id : "";
        PasswordResetPanel::ShowNewPasswordPanel(0.5f);
        Hide();
    } else {
        // No answer at all is reported as a lost connection, a refusal with the service's message.
        startTask(ErrorTask(ref<PasswordResetMethod1Panel>(), recoverProcessEndData
                                                                  ? recoverProcessEndData->m
                                                                  : std::string("ERROR_NO_INTERNET")));
    }
    if (engine::SceneObject* container = panel1Method.get()) {
        container->setActive(false);
    }
}

// Static, with both parameters taken by value: the coroutine keeps its own message and Ref across
// the wait and does not touch this afterwards. The message is a key for the recovery sheet, not
// finished text.
engine::Task PasswordResetMethod1Panel::ErrorTask(engine::Ref<PasswordResetMethod1Panel> self,
                                                  std::string message) {
    co_await engine::waitSeconds(kErrorMessageDelay);
    if (AlertPanel* alert = AlertOfRoot()) {
        alert->SetMessage(VorsaLanguage::Get(message, PasswordResetPanel::kSheet), EAlertType::Error, false);
        alert->Show(0.0f);
        alert->invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
    }
    // The Ref is read after the wait, since the panel may have gone meanwhile. Its Hide gets the
    // same delay as the alert's, so message and panel are due to close together.
    if (PasswordResetMethod1Panel* panel = self.get()) {
        panel->invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
    }
}

}  // namespace Vorsa::Framework::UI
