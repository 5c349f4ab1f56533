// Password recovery, last step: the new password twice, for the player that step 2 found. On
// success the whole recovery screen closes and the log-in panel comes back with empty fields; a
// refusal is reported and the panel stays for another try. Works with BixApp (the reset request),
// AlertPanel and the recovery and log-in panels through BixAppUI.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/ui/InputField.h"
#include "platform/core/BixApp.h"
#include "platform/ui/PanelBase.h"

#include <optional>
#include <string>

namespace Vorsa::Framework::UI {

class PasswordResetNewPasswordPanel : public PanelBase {
  public:
    // Seconds between a refused password and its message.
    static constexpr float kErrorMessageDelay = 0.5f;
    // Seconds the success message stays before the recovery screen closes.
    static constexpr float kSuccessReadingDelay = 1.5f;
    // Seconds after the success until the log-in panel starts to grow.
    static constexpr float kLoginShowDelay = 2.0f;

    // Scene settings.
    engine::Ref<engine::ui::InputField> newPasswordField;
    engine::Ref<engine::ui::InputField> confirmNewPasswordField;
    engine::Ref<engine::SceneObject> panelPasswordNew;
    // The recovery screen's container, closed on success.
    engine::Ref<engine::SceneObject> panelPRP;

    PasswordResetNewPasswordPanel();

    // Sends the new password, twice.
    void PasswordReset();
    // Reports the reset's answer; after a success, goes back to the log-in screen.
    void PasswordResetHandler(std::optional<Managers::BixApp::PasswordResetData> passwordResetData);

  protected:
    void OnShow() override;

  private:
    static engine::Task ErrorTask(std::string message);
};

}  // namespace Vorsa::Framework::UI
