// Password recovery by method 1: the child picks one of the account's security questions, then its
// answer from the list the server sent for that question; the server checks the choice and, when it
// is right, names the account's player for the new-password step. Works with BixApp (the end
// request), AlertPanel and the recovery panels through BixAppUI.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "platform/core/BixApp.h"
#include "platform/ui/PanelBase.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Vorsa::Framework::UI {

class PasswordResetMethod1Panel : public PanelBase {
  public:
    // Seconds between a refused answer and its message.
    static constexpr float kErrorMessageDelay = 0.5f;

    // Scene settings.
    engine::Ref<engine::ui::Dropdown> method1QuestionDropdown;
    engine::Ref<engine::ui::Dropdown> method1AnswerDropdown;
    engine::Ref<engine::ui::Button> method1QuestionContinueButton;
    engine::Ref<engine::SceneObject> panel1Method;

    PasswordResetMethod1Panel();

    // Offers the questions in use and keeps the four answer lists.
    void SetData(Managers::BixApp::RecoverProcessBeginData recoverProcessData);
    // Fills the answer list of the chosen question.
    void SetMethod1Question(int index);
    // Makes the continue button interactable exactly when a question and an answer are chosen.
    void ValidateData();
    // Sends the chosen question and answer for checking.
    void PasswordResetContinue();
    // Opens the new-password step for a right answer, or reports the refusal and closes.
    void PasswordResetEndMethod1Handler(
        std::optional<Managers::BixApp::RecoverProcessEndData> recoverProcessEndData);

  private:
    static engine::Task ErrorTask(engine::Ref<PasswordResetMethod1Panel> self, std::string message);

    std::array<std::vector<Managers::BixApp::AnswerData>, 4> answers;
};

}  // namespace Vorsa::Framework::UI
