// Password recovery, last step: the new password twice; on success the flow goes back to the
// log-in screen with empty fields.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "platform/ui/PanelBase.h"

namespace Vorsa::Framework::UI {

class PasswordResetNewPasswordPanel : public PanelBase {
  public:
    // Scene settings.
    engine::Ref<engine::ui::InputField> newPasswordField;
    engine::Ref<engine::ui::InputField> confirmNewPasswordField;
    engine::Ref<engine::SceneObject> panelPasswordNew;
    // The recovery screen's container, closed on success.
    engine::Ref<engine::SceneObject> panelPRP;

    PasswordResetNewPasswordPanel();

    // Sends the new password.
    void PasswordReset();

  protected:
    void OnShow() override;
};

}  // namespace Vorsa::Framework::UI
