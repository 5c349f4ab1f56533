// The registration form's checks, its drop-down lists, the request and its answer.
#include "platform/ui/RegisterPanel.h"

#include "engine/core/Log.h"
#include "framework/localization/VorsaLanguage.h"
#include "framework/localization/VorsaLocalize.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/DecimalText.h"
#include "platform/ui/PanelControls.h"

namespace Vorsa::Framework::UI {
namespace {

using Localization::VorsaLanguage;
using Managers::BixApp;

// An input error found on the device: an error notice that goes away after the reading delay and
// leaves the form usable, so the next key still reaches the field being typed in.
void showInputError(const char* key) {
    if (AlertPanel* alert = AlertOfRoot()) {
        alert->ShowNotice(VorsaLanguage::Get(key, RegisterPanel::kSheet), EAlertType::Error);
    }
}

// A missing drop-down and one without a choice are both meant to read as a negative index.
// ValidateData tests for 0 or more, and Register adds 1, so -1 becomes 0 in the request.
int indexOf(const engine::Ref<engine::ui::Dropdown>& dropdown) {
    const engine::ui::Dropdown* shown = dropdown.get();
    return shown ? shown->value() : -1;
}

}  // namespace

// The order inside these lists carries meaning. Question i is the text for entry i of the
// service's catalog, and a gender's position plus 1 is the number sent with the registration, so
// each language must keep the same order as the others. Reordering one list would make the same
// choice mean something different in that language.
RegisterPanel::RegisterPanel()
    : QuestionEn{"What is your mom's name?", "What is your dad's name?", "How would you name your pet?",
                 "What's the name of your school?"},
      QuestionEs{"¿Cual es el nombre de tu mamá?", "¿Cual es el nombre de tu papá?",
                 "¿Que nombre le pondrías a tu mascota?", "¿Cual es el nombre de tu escuela?"},
      QuestionFr{"Comment s'appelle ta maman?", "Comment s'appelle ton papa?",
                 "Comment appellerais-tu ton animal de compagnie?", "Quel est le nom de ton école?"},
      QuestionPt{"Qual é o nome da sua mãe?", "Qual é o nome da sua pai?",
                 "Que nome você daria ao seu animal de estimação?", "Qual é o nome da sua escola?"},
      GenderEn{"Boy", "Girl"},
      GenderEs{"Niño", "Niña"},
      GenderFr{"Garçon", "Fille"},
      GenderPt{"Garoto", "Menina"} {
    defineOperation("ValidateData", [this] { ValidateData(); });
    defineOperation("ShowPrivacyPolicy", [this] { ShowPrivacyPolicy(); });
    defineOperation("Close", [this] { Close(); });
    defineOperation("Register", [this] { Register(); });
}

void RegisterPanel::OnStart() {
    if (BixApp* app = BixApp::Instance()) {
        // The callback holds a Ref instead of this, because the answer may arrive after the panel
        // is gone; get() then gives null and the answer is dropped.
        app->GetSecurityQuestions([self = ref<RegisterPanel>()](BixApp::SecurityCuestionData questions) {
            if (RegisterPanel* panel = self.get()) {
                panel->GetSecurityQuestionsHandler(std::move(questions));
            }
        });
    }
    // The genders need no answer from the service, so they are filled in at once, even when there
    // is no BixApp.
    GetGenderHandler();
}

// ShowPrivacyPolicy, Close and a successful registration each leave panelRegister inactive, so
// every showing has to turn it on again. The button is then recomputed from what the fields hold
// at that moment.
void RegisterPanel::OnShow() {
    if (engine::SceneObject* container = panelRegister.get()) {
        container->setActive(true);
    }
    ValidateData();
}

// Recomputes the button from the controls themselves and keeps no record of earlier checks, so the
// handlers may call it in any order and as often as they like. It looks only at presence: the
// errors of ValidatePassword and ValidateAge are notices and do not enter into the result. A
// missing toggle counts as not accepted.
void RegisterPanel::ValidateData() {
    engine::ui::Button* button = registerButton.get();
    if (!button) {
        return;
    }
    const engine::ui::Toggle* accepted = privacyPolicyToggle.get();
    button->setInteractable(HasText(userNameField) && HasText(passwordField) &&
                            HasText(confirmPasswordField) && HasText(ageField) &&
                            HasText(recoverPasswordAnswerField) &&
                            indexOf(recoverPasswordQuestionDropdown) >= 0 && indexOf(genderDropdown) >= 0 &&
                            accepted && accepted->isOn());
}

void RegisterPanel::ValidateUser(const std::string& /*s*/) {
    ValidateData();
}

// Compares the two fields and not the argument. The confirmation has to be checked again here
// because editing the password can make an already typed confirmation match or differ; that call
// also updates the button.
void RegisterPanel::ValidatePassword(const std::string& /*s*/) {
    const std::string user = TextOf(userNameField);
    if (!user.empty() && user == TextOf(passwordField)) {
        showInputError("ERROR_SAME_NAME_PASSWORD");
    }
    ValidatePasswordConfirmation({});
}

void RegisterPanel::ValidatePasswordConfirmation(const std::string& /*s*/) {
    // The hint appears once the confirmation is as long as the password and still differs, so it does
    // not scold a child who is half way through typing it.
    if (engine::SceneObject* hint = passwordMismatchHint.get()) {
        const std::string password = TextOf(passwordField);
        const std::string confirmation = TextOf(confirmPasswordField);
        // With the password "sunny1", typing "sun" keeps the hint hidden (3 characters against 6),
        // "sunny2" shows it (6 against 6, different) and "sunny1" hides it again. Emptying either
        // field hides it too.
        hint->setActive(!password.empty() && !confirmation.empty() && password != confirmation &&
                        DecimalText::CharacterCount(confirmation) >= DecimalText::CharacterCount(password));
    }
    ValidateData();
}

// The checks run in a fixed order and the first that fails gives the only notice. "100" has three
// characters and is too long, "3" and "-5" are out of range, and "4" to "99" pass. An empty field
// gives no notice, since the disabled button already covers it.
void RegisterPanel::ValidateAge(const std::string& s) {
    if (!s.empty()) {
        const std::optional<std::int32_t> age = DecimalText::ParseInt32(s);
        // This test must come first: the range check below reads *age, which is only valid when
        // the text was parsed.
        if (!age) {
            showInputError("ERROR_VALID_INT_AGE");
        } else if (DecimalText::CharacterCount(s) >= 3) {
            showInputError("ERROR_LENGTH_AGE");
        } else if (*age <= 3) {
            showInputError("ERROR_RANGE_AGE");
        }
    }
    ValidateData();
}

void RegisterPanel::SetPasswordRecoveryQuestion(int /*index*/) {
    ValidateData();
}

void RegisterPanel::ValidatePasswordRecoveryAnswer(const std::string& /*s*/) {
    ValidateData();
}

void RegisterPanel::SetGender(int /*index*/) {
    ValidateData();
}

void RegisterPanel::AcceptProvacyPolicy(bool /*accepted*/) {
    ValidateData();
}

// Hands over from the form to the documents; TermsAndPrivacyPanel::Close makes the way back by
// showing this panel again, and OnShow then restores the container switched off here.
void RegisterPanel::ShowPrivacyPolicy() {
    Hide();
    if (engine::SceneObject* container = panelRegister.get()) {
        container->setActive(false);
    }
    if (engine::SceneObject* screen = panelpt.get()) {
        screen->setActive(true);
    }
    // Both scroll panels are set explicitly, so the terms come first whichever one was left active
    // by an earlier visit.
    if (engine::SceneObject* terms = scrollPanelTerms.get()) {
        terms->setActive(true);
    }
    if (engine::SceneObject* privacy = scrollPanelPrivacy.get()) {
        privacy->setActive(false);
    }
    if (BixAppUI* root = BixAppUI::Instance()) {
        if (TermsAndPrivacyPanel* terms = root->privacyPolicyPanel.get()) {
            terms->Show(0.5f);
        }
    }
}

void RegisterPanel::Close() {
    Hide();
    if (engine::SceneObject* container = panelRegister.get()) {
        container->setActive(false);
    }
    if (BixAppUI* root = BixAppUI::Instance()) {
        if (LoginPanel* login = root->loginPanel.get()) {
            login->Show(0.5f);
        }
    }
}

void RegisterPanel::Register() {
    BixApp* app = BixApp::Instance();
    // The app is tested before BeginRequest, so a request is not begun when nothing could send it.
    // When BeginRequest refuses, nothing is sent and no progress is shown. Each begun request is
    // ended by GetUserRegistrationHandler.
    if (!app || !BeginRequest()) {
        return;
    }
    const engine::ui::Toggle* accepted = privacyPolicyToggle.get();
    // All values are read from the controls at this moment, so later edits do not change the
    // request. The gender goes out as its row plus 1: the first row is sent as 1, the second as 2,
    // and no choice as 0.
    app->UserRegistration(TextOf(userNameField), TextOf(passwordField), TextOf(confirmPasswordField),
                          ChosenQuestionId(), TextOf(recoverPasswordAnswerField), indexOf(genderDropdown) + 1,
                          TextOf(ageField), accepted && accepted->isOn(),
                          [self = ref<RegisterPanel>()](std::optional<BixApp::UserRegistrationData> answer) {
                              if (RegisterPanel* panel = self.get()) {
                                  panel->GetUserRegistrationHandler(std::move(answer));
                              }
                          });
    if (AlertPanel* alert = AlertOfRoot()) {
        alert->Show(kRegisteringMessage, EAlertType::Progress, 0.0f);
    }
}

void RegisterPanel::GetUserRegistrationHandler(
    std::optional<BixApp::UserRegistrationData> userRegistrationData) {
    // Comes before every return below, so a failed or refused registration also ends the request
    // and the form can be sent again.
    EndRequest();
    AlertPanel* alert = AlertOfRoot();
    // No value means that no usable answer came back. The form stays open with its entries, and
    // the alert that showed the progress turns into the error and hides after the reading delay.
    if (!userRegistrationData) {
        if (alert) {
            alert->SetMessage(VorsaLanguage::Get("ERROR_NO_INTERNET", kSheet), EAlertType::Error, true);
            alert->invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
        }
        return;
    }
    const bool ok = userRegistrationData->s == static_cast<std::int32_t>(BixApp::EUserRegistrationResult::Ok);
    if (alert) {
        // The service's m is used as a key into the form's text sheet, not shown as it stands, so
        // a new answer of the service needs an entry there.
        alert->SetMessage(VorsaLanguage::Get(userRegistrationData->m, kSheet),
                          ok ? EAlertType::Success : EAlertType::Error, true);
        alert->invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
    }
    // A refusal ends here with the form still in place, so the entries can be corrected and sent
    // again.
    if (!ok) {
        return;
    }
    invoke("Hide", BixAppUI::ALERT_PANEL_READING_DELAY);
    if (engine::SceneObject* container = panelRegister.get()) {
        container->setActive(false);
    }
    if (BixAppUI* root = BixAppUI::Instance()) {
        if (LoginPanel* login = root->loginPanel.get()) {
            login->Show(2.0f);
            // Only the user name is handed to the log-in panel; the password is not passed on.
            login->OfferNewAccount(TextOf(userNameField));
        }
    }
}

std::int32_t RegisterPanel::ChosenQuestionId() const {
    const int chosen = indexOf(recoverPasswordQuestionDropdown);
    // Row and id are matched by position in offeredQuestionIds. The upper bound also covers the
    // time before the catalog has arrived, when that list is empty and the result is 0.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= offeredQuestionIds.size()) {
        return 0;
    }
    return offeredQuestionIds[static_cast<std::size_t>(chosen)];
}

// Tells the language by comparing the label's whole text with the three words in the header. A
// missing panel, a missing label or any other word gives English, so changing the label's
// translation without changing its word here would switch that language's lists to English.
RegisterPanel::ScreenLanguage RegisterPanel::CurrentScreenLanguage() const {
    engine::SceneObject* panel = languajePanel.get();
    if (!panel) {
        return ScreenLanguage::English;
    }
    // The word is the label's localized text: localize it now, in case the label has not been enabled
    // since the language was loaded (a form that starts hidden).
    if (auto* localize = panel->getComponent<Localization::VorsaLocalize>()) {
        localize->Localize();
    }
    const engine::ui::Text* label = panel->getComponent<engine::ui::Text>();
    const std::string word = label ? label->text() : std::string();
    if (word == kSpanishWord) {
        return ScreenLanguage::Spanish;
    }
    if (word == kFrenchWord) {
        return ScreenLanguage::French;
    }
    if (word == kPortugueseWord) {
        return ScreenLanguage::Portuguese;
    }
    return ScreenLanguage::English;
}

// The switch names every language and has no default, so a compiler can warn when a new one is
// left out. The result refers to a member of the panel and must not outlive it.
const std::array<std::string, 4>& RegisterPanel::Questions(ScreenLanguage language) const {
    switch (language) {
        case ScreenLanguage::Spanish:
            return QuestionEs;
        case ScreenLanguage::French:
            return QuestionFr;
        case ScreenLanguage::Portuguese:
            return QuestionPt;
        case ScreenLanguage::English:
            break;
    }
    return QuestionEn;
}

const std::array<std::string, 2>& RegisterPanel::Genders(ScreenLanguage language) const {
    switch (language) {
        case ScreenLanguage::Spanish:
            return GenderEs;
        case ScreenLanguage::French:
            return GenderFr;
        case ScreenLanguage::Portuguese:
            return GenderPt;
        case ScreenLanguage::English:
            break;
    }
    return GenderEn;
}

void RegisterPanel::GetGenderHandler() {
    engine::ui::Dropdown* dropdown = genderDropdown.get();
    if (!dropdown) {
        return;
    }
    // Clearing first keeps a repeated call from adding the same two rows again.
    dropdown->clearOptions();
    const std::array<std::string, 2>& genders = Genders(CurrentScreenLanguage());
    dropdown->addOptions({genders.begin(), genders.end()});
}

void RegisterPanel::GetSecurityQuestionsHandler(BixApp::SecurityCuestionData securityQuestionData) {
    engine::ui::Dropdown* dropdown = recoverPasswordQuestionDropdown.get();
    if (!dropdown) {
        return;
    }
    dropdown->clearOptions();
    // Cleared together with the options: row n of the drop-down must always belong to
    // offeredQuestionIds[n], or ChosenQuestionId would send the id of another question.
    offeredQuestionIds.clear();
    const std::array<std::string, 4>& questions = Questions(CurrentScreenLanguage());
    if (securityQuestionData.cat_question) {
        std::vector<std::string> offered;
        const auto& catalog = *securityQuestionData.cat_question;
        // Entries past the built-in list have no text of their own on the device and are left out.
        for (std::size_t i = 0; i < catalog.size() && i < questions.size(); ++i) {
            // A skipped entry still uses up its position, because texts are matched by catalog
            // position and not by row. If entries 0 and 2 are in use with ids 5 and 9 and entry 1
            // is not, the rows are questions[0] and questions[2] and the ids are {5, 9}; choosing
            // row 1 then sends 9.
            if (!DecimalText::IsOne(catalog[i].status)) {
                continue;
            }
            // The account keeps the catalog's id of the question, which is what the service stores.
            const std::optional<std::int32_t> id = DecimalText::ParseInt32(catalog[i].id);
            if (!id) {
                engine::Log::warning("RegisterPanel: security question " + std::to_string(i + 1) +
                                     " has no usable id and is not offered");
                continue;
            }
            // Text and id are added as a pair, after every check that can skip the entry, which
            // keeps the two lists the same length.
            offered.push_back(questions[i]);
            offeredQuestionIds.push_back(*id);
        }
        dropdown->addOptions(offered);
    }
    // Replacing the options can change whether a question is chosen, so the button is worked out
    // again, also when the answer held no catalog.
    ValidateData();
}

}  // namespace Vorsa::Framework::UI
