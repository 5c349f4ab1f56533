// Password recovery, first step: the user name. The server answers which recovery method the
// account has (tq) and the material for it; this panel then opens the method's panel. It holds the
// two method panels and the new-password panel. Works with BixApp (the begin request), AlertPanel
// and the log-in panel through BixAppUI.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "platform/core/BixApp.h"
#include "platform/ui/PanelBase.h"
#include "platform/ui/PasswordResetMethod1Panel.h"
#include "platform/ui/PasswordResetMethod2Panel.h"
#include "platform/ui/PasswordResetNewPasswordPanel.h"

#include <optional>
#include <string>

namespace Vorsa::Framework::UI {

class PasswordResetPanel : public PanelBase {
  public:
    // The sheet of every text of the recovery panels.
    static constexpr const char* kSheet = "PASSWORD_RESET_PANEL";

    // Scene settings.
    engine::Ref<engine::ui::InputField> userNameField;
    engine::Ref<engine::ui::Button> findUserButton;
    engine::Ref<PasswordResetMethod1Panel> method1Panel;
    engine::Ref<engine::SceneObject> panelMethod1;
    engine::Ref<PasswordResetMethod2Panel> method2Panel;
    engine::Ref<engine::SceneObject> panelMethod2;
    engine::Ref<PasswordResetNewPasswordPanel> newPasswordPanel;
    engine::Ref<engine::SceneObject> panelPasswordReset;

    // The player id of the account whose password is being reset; set by step 2, read by step 3.
    static inline std::string userID;

    PasswordResetPanel();

    // The user name typed into the first recovery step, read by the method panels ("" when gone).
    static std::string RecoveringUserName();
    // Shows the alert's "verifying" progress while a method's answer is checked.
    static void ShowVerifying();
    // Shows the new-password step after a delay (nothing when the UI root or the panel is gone).
    static void ShowNewPasswordPanel(float delay);
    // The back control of a later recovery step: puts that step and this first step away and
    // brings the log-in screen back, so a child who cannot answer is never stuck.
    static void BackToLogin(PanelBase& step, const engine::Ref<engine::SceneObject>& stepContainer);

    // Makes the find button interactable exactly when the user name is not empty.
    void ValidateUser(const std::string& s);
    // Asks the server for the account's recovery method.
    void FindUser();
    // Goes back to the log-in screen.
    void Close();
    // Opens the method's panel for a good answer, or reports the failure.
    void PasswordResetStartHandler(
        std::optional<Managers::BixApp::RecoverProcessBeginData> recoverProcessBeginData);

  protected:
    void OnShow() override;
};

}  // namespace Vorsa::Framework::UI
