// Password recovery, method 2: the child picks the right answer in each of three lists; the
// server checks the choice.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "platform/ui/PanelBase.h"

#include <array>

namespace Vorsa::Framework::UI {

class PasswordResetMethod2Panel : public PanelBase {
  public:
    // Scene settings.
    std::array<engine::Ref<engine::ui::Dropdown>, 3> method2AnswerDropdowns;
    engine::Ref<engine::ui::Button> method2QuestionContinueButton;
    engine::Ref<engine::SceneObject> panel2Method;

    PasswordResetMethod2Panel();

    // Makes the continue button interactable exactly when every list has a choice.
    void ValidateUserData();
    // Sends the ids of the three chosen answers for checking.
    void PasswordResetContinue();

  protected:
    void OnShow() override;
};

}  // namespace Vorsa::Framework::UI
