// Password recovery, method 1: the child picks one of the account's security questions and then
// its answer from a list; the server checks the choice.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "platform/ui/PanelBase.h"

namespace Vorsa::Framework::UI {

class PasswordResetMethod1Panel : public PanelBase {
  public:
    // Scene settings.
    engine::Ref<engine::ui::Dropdown> method1QuestionDropdown;
    engine::Ref<engine::ui::Dropdown> method1AnswerDropdown;
    engine::Ref<engine::ui::Button> method1QuestionContinueButton;
    engine::Ref<engine::SceneObject> panel1Method;

    PasswordResetMethod1Panel();

    // Fills the answer list of the chosen question.
    void SetMethod1Question(int index);
    // Makes the continue button interactable exactly when a question and an answer are chosen.
    void ValidateData();
    // Sends the chosen question and answer for checking.
    void PasswordResetContinue();
};

}  // namespace Vorsa::Framework::UI
