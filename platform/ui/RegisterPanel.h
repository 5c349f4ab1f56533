// The registration form: user name, password twice, security question and answer, gender, age and
// the acceptance of the privacy policy; it checks entries as they are typed and sends the
// registration request. Works with BixApp, AlertPanel and the log-in and terms panels through
// BixAppUI.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "platform/ui/PanelBase.h"

#include <string>

namespace Vorsa::Framework::UI {

class RegisterPanel : public PanelBase {
  public:
    // Scene settings.
    engine::Ref<engine::ui::InputField> userNameField;
    engine::Ref<engine::ui::InputField> passwordField;
    engine::Ref<engine::ui::InputField> confirmPasswordField;
    engine::Ref<engine::ui::Dropdown> recoverPasswordQuestionDropdown;
    engine::Ref<engine::ui::Dropdown> genderDropdown;
    engine::Ref<engine::ui::InputField> ageField;
    engine::Ref<engine::ui::InputField> recoverPasswordAnswerField;
    engine::Ref<engine::ui::Toggle> privacyPolicyToggle;
    engine::Ref<engine::ui::Button> registerButton;
    engine::Ref<engine::SceneObject> languajePanel;
    engine::Ref<engine::SceneObject> panelRegister;
    engine::Ref<engine::SceneObject> panelpt;
    engine::Ref<engine::SceneObject> scrollPanelTerms;
    engine::Ref<engine::SceneObject> scrollPanelPrivacy;

    RegisterPanel();

    // Makes the register button interactable exactly when every entry is present and the policy
    // is accepted.
    void ValidateData();
    // Opens the terms and privacy screen.
    void ShowPrivacyPolicy();
    // Goes back to the log-in screen.
    void Close();
    // Sends the registration request.
    void Register();

  protected:
    void OnShow() override;
};

}  // namespace Vorsa::Framework::UI
