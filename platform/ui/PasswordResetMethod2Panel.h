// Password recovery by method 2: the child picks the right answer in each of three lists; the
// server checks the three choices by their ids and, when they are right, names the account's player
// for the new-password step. Works with BixApp (the end request), AlertPanel and the recovery panels
// through BixAppUI.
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

class PasswordResetMethod2Panel : public PanelBase {
  public:
    // Seconds between a refused answer and its message, and from the message to closing.
    static constexpr float kErrorMessageDelay = 0.5f;
    static constexpr float kErrorCloseDelay = 2.5f;

    // Scene settings.
    std::array<engine::Ref<engine::ui::Dropdown>, 3> method2AnswerDropdowns;
    engine::Ref<engine::ui::Button> method2QuestionContinueButton;
    engine::Ref<engine::SceneObject> panel2Method;

    PasswordResetMethod2Panel();

    // Makes the continue button interactable exactly when every list has a choice.
    void ValidateUserData();
    // Keeps the three answer lists and offers every answer of each.
    void SetData(const Managers::BixApp::RecoverProcessBeginData& recoverProcessData);
    // Sends the ids of the three chosen answers for checking.
    void PasswordResetContinue();
    // Opens the new-password step for right answers, or reports the refusal and closes.
    void PasswordResetEndMethod2Handler(
        std::optional<Managers::BixApp::RecoverProcessEndData> recoverProcessEndData);

  protected:
    void OnShow() override;

  private:
    static engine::Task ErrorTask(engine::Ref<PasswordResetMethod2Panel> self, std::string message);

    std::array<std::vector<Managers::BixApp::AnswerData>, 3> answers;
};

}  // namespace Vorsa::Framework::UI
