// The registration form: user name, password twice, security question and answer, gender, age and
// the acceptance of the privacy policy. It checks entries as they are typed, keeps the register
// button disabled until every entry is present and the policy accepted, sends the registration
// request and goes back to the log-in panel once the account exists. The questions and genders are
// offered in the screen's language from built-in lists. Works with BixApp (registration and the
// question catalog), AlertPanel and the log-in and terms panels through BixAppUI.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/core/BixApp.h"
#include "platform/ui/PanelBase.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vorsa::Framework::UI {

class RegisterPanel : public PanelBase {
  public:
    // The sheet of every text of the form.
    static constexpr const char* kSheet = "REGISTER_PANEL";
    // The progress message while the request runs (a fixed text).
    static constexpr const char* kRegisteringMessage = "Registrando...";
    // The words on languajePanel that select the Spanish, French and Portuguese lists.
    static constexpr const char* kSpanishWord = "Contraseña";
    static constexpr const char* kFrenchWord = "Mot de passe";
    static constexpr const char* kPortugueseWord = "Senha";

    // The languages of the built-in lists.
    enum class ScreenLanguage { English, Spanish, French, Portuguese };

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
    // Carries a text whose content tells the screen's language.
    engine::Ref<engine::SceneObject> languajePanel;
    engine::Ref<engine::SceneObject> panelRegister;
    engine::Ref<engine::SceneObject> panelpt;
    engine::Ref<engine::SceneObject> scrollPanelTerms;
    engine::Ref<engine::SceneObject> scrollPanelPrivacy;
    // A line under the confirmation that says, while it is visible, that the two passwords differ
    // (none: nothing is said on the form).
    engine::Ref<engine::SceneObject> passwordMismatchHint;

    RegisterPanel();

    // Makes the register button interactable exactly when every text is present, both drop-downs
    // have a choice and the privacy policy is accepted.
    void ValidateData();
    // Value-change handlers of the form; each ends with ValidateData.
    void ValidateUser(const std::string& s);
    // Shows an error when the password equals the user name.
    void ValidatePassword(const std::string& s);
    // Shows or hides the mismatch hint when both passwords hold text.
    void ValidatePasswordConfirmation(const std::string& s);
    // Shows an error for an age that is not a whole number, too long or 3 or less.
    void ValidateAge(const std::string& s);
    void SetPasswordRecoveryQuestion(int index);
    void ValidatePasswordRecoveryAnswer(const std::string& s);
    void SetGender(int index);
    void AcceptProvacyPolicy(bool accepted);

    // Leaves for the terms and privacy screen, showing the terms first.
    void ShowPrivacyPolicy();
    // Goes back to the log-in screen.
    void Close();
    // Sends the registration request and shows its progress.
    void Register();

    // The catalog id of the question chosen in the drop-down (0 when none is chosen).
    std::int32_t ChosenQuestionId() const;

    // The language of the built-in lists, read from the text on languajePanel.
    ScreenLanguage CurrentScreenLanguage() const;
    // The built-in security questions and genders of a language.
    const std::array<std::string, 4>& Questions(ScreenLanguage language) const;
    const std::array<std::string, 2>& Genders(ScreenLanguage language) const;

    // Fills the gender drop-down in the screen's language.
    void GetGenderHandler();
    // Fills the question drop-down with the built-in questions of the catalog's entries in use.
    void GetSecurityQuestionsHandler(Managers::BixApp::SecurityCuestionData securityQuestionData);
    // Reports the registration's answer and, after a success, goes back to the log-in screen.
    void GetUserRegistrationHandler(
        std::optional<Managers::BixApp::UserRegistrationData> userRegistrationData);

  protected:
    void OnStart() override;
    void OnShow() override;

  private:
    std::array<std::string, 4> QuestionEn;
    std::array<std::string, 4> QuestionEs;
    std::array<std::string, 4> QuestionFr;
    std::array<std::string, 4> QuestionPt;
    std::array<std::string, 2> GenderEn;
    std::array<std::string, 2> GenderEs;
    std::array<std::string, 2> GenderFr;
    std::array<std::string, 2> GenderPt;
    // The catalog ids of the offered questions, in the drop-down's order.
    std::vector<std::int32_t> offeredQuestionIds;
};

}  // namespace Vorsa::Framework::UI
