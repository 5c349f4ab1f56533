// The registration form in the UI template: the age table, the same-name rule, the register button's
// rule, the drop-downs filled from the catalog in the screen's language, the request it sends, the
// replies, the iPhone form and the fields' caps.
#include "engine/render/RectTransform.h"
#include "engine/ui/Presentation.h"
#include "platform/ui/RegisterPanel.h"
#include "platform/ui/layout/PanelLayout.h"
#include "tests/platform/ui/FormPanelsScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using forms_testing::BixApp;
using forms_testing::EAlertType;
using forms_testing::FormPanelsScene;
using Vorsa::Framework::UI::RegisterPanel;
// Names the sheet that text() looks the expected messages up in, so most tests compare with the
// text of a key and not with a copy of the wording.
constexpr const char* kSheet = "REGISTER_PANEL";

// Adds the registration form's own helpers to the shared scene: showForm() opens the form,
// fillForm() gives every entry a valid value, and registerEnabled() reads the button. The
// parameterized fixtures below derive from it, so a change to fillForm() also changes what the
// request, reply and alert tests expect to find in the form.
class RegisterPanelTest : public FormPanelsScene {
  protected:
    // The language goes to the scene's constructor, so a fixture has to choose it before the scene
    // is built; without a choice the screen is English.
    explicit RegisterPanelTest(const std::string& language = "English") : FormPanelsScene(language) {}

    RegisterPanel& form() { return *ui->registerPanel.get(); }
    void showForm() {
        form().Show(0.0f);
        // Gives the form 0.6 s after Show before the test touches it.
        run(0.6f);
    }
    // Fills every entry of the form (the questions come from a catalog of four in use).
    void fillForm(bool accept) {
        // The catalog has to be answered before setValue(2) below, because the question list has
        // no third option until then. The result is not checked, since a test may already have
        // answered the catalog itself; that earlier list then stays in use.
        answer("/catalog/question", kFourQuestions);
        form().userNameField->setText("ana");
        form().passwordField->setText("sol123");
        form().confirmPasswordField->setText("sol123");
        // Dropdown values count from zero: 2 is the third question, which has the id 3 in this
        // catalog, and the 1 given to the gender below is "Girl".
        form().recoverPasswordQuestionDropdown->setValue(2);
        form().recoverPasswordAnswerField->setText("Pelusa");
        form().genderDropdown->setValue(1);
        form().ageField->setText("7");
        // Set last, with every other entry already valid, so that the register button then depends
        // on this toggle alone.
        form().privacyPolicyToggle->setIsOn(accept);
    }
    bool registerEnabled() { return form().registerButton->interactable(); }

    // The ids run from 1 to 4 and every status is "1", so an option's index plus one equals its id
    // here. The texts "a" to "d" are placeholders: the list offers the app's own questions.
    static constexpr const char* kFourQuestions =
        R"({"s":400,"m":"","cat_question":[{"id":"1","question":"a","status":"1"},)"
        R"({"id":"2","question":"b","status":"1"},{"id":"3","question":"c","status":"1"},)"
        R"({"id":"4","question":"d","status":"1"}]})";
};

// ---- the age table ----

struct AgeCase {
    std::string name;
    std::string age;
    std::optional<std::string> error;  // the key shown, none for no message
};

// GoogleTest prints a failing case through this operator; without it, the report would show the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const AgeCase& c) {
    return out << c.name;
}

class AgeTableTest : public RegisterPanelTest, public ::testing::WithParamInterface<AgeCase> {};

// Sets the age directly, lets one frame pass for the alert to come up, and then checks its type,
// its text and that it has gone 2.6 s later.
TEST_P(AgeTableTest, TheAgeFieldShowsItsMessageForTwoSeconds) {
    showForm();
    form().ageField->setText(GetParam().age);
    world.step(kFrame);
    // A case without a key expects silence, so the checks on the alert's text and end do not apply
    // to it.
    if (!GetParam().error) {
        EXPECT_FALSE(alertUp());
        return;
    }
    ASSERT_TRUE(alertUp());
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Error);
    EXPECT_EQ(alertText(), text(*GetParam().error, kSheet));
    run(2.6f);
    EXPECT_FALSE(alertUp());
}

// The accepted ages run from 4 to 99, with 3 and 100 as the nearest refused values. The value 100
// gets the length message and not the range one, while -5 is a valid number and gets the range
// one. The eleven digits are too large for a 32-bit int and count as no number; they must reach
// the check uncut, since their first three, 999, would give the length message instead.
INSTANTIATE_TEST_SUITE_P(
    Ages, AgeTableTest,
    ::testing::Values(AgeCase{"ThreeIsTooYoung", "3", "ERROR_RANGE_AGE"}, AgeCase{"FourIsAccepted", "4", {}},
                      AgeCase{"NinetyNineIsAccepted", "99", {}},
                      AgeCase{"HundredIsTooLong", "100", "ERROR_LENGTH_AGE"},
                      AgeCase{"MinusFiveIsTooYoung", "-5", "ERROR_RANGE_AGE"},
                      AgeCase{"ALetterIsNotANumber", "a", "ERROR_VALID_INT_AGE"},
                      AgeCase{"AnOverflowIsNotANumber", "99999999999", "ERROR_VALID_INT_AGE"},
                      AgeCase{"EmptySaysNothing", "", {}}),
    [](const auto& param) { return param.param.name; });

// ---- the same-name rule ----

struct NameCase {
    std::string name;
    std::string user;
    std::string password;
    // True when the alert must come up, false when the pair must pass in silence.
    bool error;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << c.name;
}

class SameNameTest : public RegisterPanelTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SameNameTest, APasswordEqualToTheUserNameIsRefusedOnTheDevice) {
    showForm();
    form().userNameField->setText(GetParam().user);
    // Set after the user name, so that the check has both values to compare when the password
    // changes.
    form().passwordField->setText(GetParam().password);
    world.step(kFrame);
    EXPECT_EQ(alertUp(), GetParam().error);
    if (GetParam().error) {
        EXPECT_EQ(alertText(), text("ERROR_SAME_NAME_PASSWORD", kSheet));
    }
}

// The comparison is exact: "Ana" with "ana" differs in one capital letter and passes.
INSTANTIATE_TEST_SUITE_P(Names, SameNameTest,
                         ::testing::Values(NameCase{"ExactlyEqual", "ana", "ana", true},
                                           NameCase{"DifferentLetterCase", "Ana", "ana", false},
                                           NameCase{"Different", "ana", "sol", false}),
                         [](const auto& param) { return param.param.name; });

// ---- the register button ----

TEST_F(RegisterPanelTest, TheRegisterButtonWaitsForEveryEntryAndThePrivacyNotice) {
    showForm();
    EXPECT_FALSE(registerEnabled());
    fillForm(/*accept=*/false);
    EXPECT_FALSE(registerEnabled());
    form().privacyPolicyToggle->setIsOn(true);
    EXPECT_TRUE(registerEnabled());
    // Emptying one entry after the button was enabled must disable it again: the rule holds for
    // the present values and is not a step passed once.
    form().recoverPasswordAnswerField->setText("");
    EXPECT_FALSE(registerEnabled());
}

// Walks the confirmation through three states against the six characters of "sol123": "sol" is
// shorter and gives no hint yet, "sol124" has the full length but differs and shows it, and
// "sol123" matches and hides it again. The hint is an object of the form, and the last check makes
// sure that no alert comes with it.
TEST_F(RegisterPanelTest, TheMismatchHintShowsOnceTheConfirmationIsCompleteAndDiffers) {
    showForm();
    form().passwordField->setText("sol123");
    engine::SceneObject* hint = form().passwordMismatchHint.get();
    ASSERT_NE(hint, nullptr);
    form().confirmPasswordField->setText("sol");
    EXPECT_FALSE(hint->activeSelf());
    form().confirmPasswordField->setText("sol124");
    EXPECT_TRUE(hint->activeSelf());
    form().confirmPasswordField->setText("sol123");
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(alertUp());
}

TEST_F(RegisterPanelTest, ChoicesStillShowWhenTheFormComesBackFromBehindAnAlert) {
    showForm();
    fillForm(/*accept=*/true);
    // Keeps a copy of the option's text from before the alert, to compare with the caption
    // afterwards.
    const std::string chosen = form().recoverPasswordQuestionDropdown->options()[2];
    // An age below 4 is used here just to bring an alert up over the filled form.
    form().ageField->setText("2");
    run(0.6f);
    ASSERT_TRUE(alertUp());
    run(2.6f);
    ASSERT_FALSE(alertUp());
    // Compares the captions and not the selected values, since the caption is what the child sees;
    // gender value 1 reads "Girl" on the English screen.
    EXPECT_EQ(form().recoverPasswordQuestionDropdown->captionText()->text(), chosen);
    EXPECT_EQ(form().genderDropdown->captionText()->text(), "Girl");
}

// ---- the question catalog ----

struct CatalogCase {
    std::string name;
    std::string reply;
    // The options expected in the dropdown, in order; the comparison covers the order and the
    // count as well as the texts.
    std::vector<std::string> offered;
};

std::ostream& operator<<(std::ostream& out, const CatalogCase& c) {
    return out << c.name;
}

// Builds a catalog reply with one entry per status, numbering the ids from 1. For example, {"1",
// "0"} gives id 1 with status "1" and id 2 with status "0". Every entry has the same "server
// text", which no expected list contains, so a list that showed the server's wording would fail.
std::string catalog(const std::vector<std::string>& statuses) {
    std::string list;
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        // The comma goes in front of each entry except the first, which is recognised by the list
        // still being empty; this keeps the JSON valid for any number of statuses.
        list += std::string(list.empty() ? "" : ",") + R"({"id":")" + std::to_string(i + 1) +
                R"(","question":"server text","status":")" + statuses[i] + R"("})";
    }
    return R"({"s":400,"m":"","cat_question":[)" + list + "]}";
}

class QuestionCatalogTest : public RegisterPanelTest, public ::testing::WithParamInterface<CatalogCase> {};

// The form is never shown here: the catalog request is already waiting once the scene is built,
// and its answer must fill the dropdown by itself.
TEST_P(QuestionCatalogTest, OffersTheBuiltInQuestionsOfTheEntriesInUse) {
    ASSERT_TRUE(answer("/catalog/question", GetParam().reply));
    EXPECT_EQ(form().recoverPasswordQuestionDropdown->options(), GetParam().offered);
}

// The built-in English questions, in the order of the catalog's positions: the first entry stands
// for kMom and the fourth for kSchool.
const std::string kMom = "What is your mom's name?";
const std::string kDad = "What is your dad's name?";
const std::string kPet = "How would you name your pet?";
const std::string kSchool = "What's the name of your school?";

// An entry left out closes the gap without shifting the texts of the others: with statuses 1, 1,
// 0, 1 the pet question goes, and the school question moves from index 2+1 to index 2 but keeps
// its text. The status is read as a number, so " 1 " counts as in use and "uno" does not. A fifth
// entry is in use but has no built-in text, so it is not offered.
INSTANTIATE_TEST_SUITE_P(
    Catalogs, QuestionCatalogTest,
    ::testing::Values(
        CatalogCase{"AllInUse", catalog({"1", "1", "1", "1"}), {kMom, kDad, kPet, kSchool}},
        CatalogCase{"ThirdNotInUse", catalog({"1", "1", "0", "1"}), {kMom, kDad, kSchool}},
        CatalogCase{"FifthHasNoBuiltInText", catalog({"1", "1", "1", "1", "1"}), {kMom, kDad, kPet, kSchool}},
        CatalogCase{"StatusWithSpacesReadsAsANumber", catalog({" 1 ", "0", "1", "0"}), {kMom, kPet}},
        CatalogCase{
            "StatusThatIsNotANumberIsLeftOut", catalog({"uno", "1", "1", "1"}), {kDad, kPet, kSchool}},
        CatalogCase{"NoListLeavesItEmpty", R"({"s":400,"m":""})", {}}),
    [](const auto& param) { return param.param.name; });

// The built-in questions are no substitute for the catalog: when the request fails and nothing was
// stored before, the dropdown offers nothing.
TEST_F(RegisterPanelTest, WithoutConnectionOrCacheTheQuestionListStaysEmpty) {
    ASSERT_TRUE(failConnection("/catalog/question"));
    EXPECT_TRUE(form().recoverPasswordQuestionDropdown->options().empty());
}

// ---- the screen's language ----

struct LanguageCase {
    std::string name;
    std::string deviceLanguage;
    std::vector<std::string> genders;
    std::string firstQuestion;
};

std::ostream& operator<<(std::ostream& out, const LanguageCase& c) {
    return out << c.name;
}

class ScreenLanguageTest : public RegisterPanelTest, public ::testing::WithParamInterface<LanguageCase> {
  protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be read
    // here and the scene starts in the case's language.
    ScreenLanguageTest() : RegisterPanelTest(GetParam().deviceLanguage) {}
};

TEST_P(ScreenLanguageTest, TheListsFollowThePasswordWordOfTheSheet) {
    ASSERT_TRUE(answer("/catalog/question", catalog({"1", "1", "1", "1"})));
    EXPECT_EQ(form().genderDropdown->options(), GetParam().genders);
    // Stops the test on an empty list, because front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(form().recoverPasswordQuestionDropdown->options().empty());
    EXPECT_EQ(form().recoverPasswordQuestionDropdown->options().front(), GetParam().firstQuestion);
}

// German stands for a device language without a sheet of its own: both lists must then come out in
// English.
INSTANTIATE_TEST_SUITE_P(
    Languages, ScreenLanguageTest,
    ::testing::Values(LanguageCase{"English", "English", {"Boy", "Girl"}, kMom},
                      LanguageCase{"Spanish", "Spanish", {"Niño", "Niña"}, "¿Cual es el nombre de tu mamá?"},
                      LanguageCase{"French", "French", {"Garçon", "Fille"}, "Comment s'appelle ta maman?"},
                      LanguageCase{
                          "Portuguese", "Portuguese", {"Garoto", "Menina"}, "Qual é o nome da sua mãe?"},
                      LanguageCase{"GermanReadsTheEnglishSheet", "German", {"Boy", "Girl"}, kMom}),
    [](const auto& param) { return param.param.name; });

// ---- the request and its replies ----

TEST_F(RegisterPanelTest, TheRequestSendsTheChoicesCountedFromOne) {
    showForm();
    fillForm(/*accept=*/true);
    form().Register();
    const engine::WebForm::Fields sent = fieldsSentTo("/user/register");
    EXPECT_EQ(sent, (engine::WebForm::Fields{{"us", "ana"},
                                             {"psa", "sol123"},
                                             {"psb", "sol123"},
                                             {"qs", "3"},
                                             {"aw", "Pelusa"},
                                             {"gn", "2"},
                                             {"ed", "7"},
                                             {"pp", "True"}}));
    // The progress alert is looked for one frame after the press.
    world.step(kFrame);
    EXPECT_TRUE(alertUp());
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Progress);
    // This wording is the same literal on the English screen, so it is not looked up through
    // text().
    EXPECT_EQ(alertText(), "Registrando...");
}

// Follows a successful registration in two stages. The log-in entries change and the register card
// goes as soon as the answer is handled; the log-in panel itself appears only after the success
// message has had its time.
TEST_F(RegisterPanelTest, ASuccessGoesBackToTheLogInPanelWithTheNewNameTwoSecondsLater) {
    auto& login = *ui->loginPanel.get();
    // Leftovers of an earlier log-in, so that the checks below can tell a replaced name and an
    // emptied password from entries that were never touched.
    login.userNameField->setText("old");
    login.passwordField->setText("secret");
    showForm();
    fillForm(/*accept=*/true);
    form().Register();
    run(0.2f);
    ASSERT_TRUE(answer("/user/register", R"({"s":300,"m":"SUCCESS_300"})"));
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Success);
    EXPECT_EQ(alertText(), text("SUCCESS_300", kSheet));
    // The child only has to type the new password: the name is already there.
    EXPECT_EQ(login.userNameField->text(), "ana");
    EXPECT_EQ(login.passwordField->text(), "");
    EXPECT_TRUE(login.OffersNewAccount());
    EXPECT_FALSE(form().panelRegister->activeSelf());
    // Brackets the moment of the change: 1.9 s after the answer the log-in panel still has scale
    // zero, and at 2.6 s it has begun to grow.
    run(1.9f);
    EXPECT_EQ(login.object().localScale().x, 0.0f);
    run(0.7f);
    EXPECT_GT(login.object().localScale().x, 0.0f);
    EXPECT_FALSE(form().object().activeSelf());
    EXPECT_FALSE(alertUp());
}

// Frame by frame from the press to the alert's end: whenever the form is gone from its card, the
// alert stands in front of it, so the child never sees the card empty around a tiny alert.
TEST_F(RegisterPanelTest, NoFrameShowsTheEmptyCardBesideASmallAlert) {
    showForm();
    fillForm(/*accept=*/true);
    engine::SceneObject& card = *form().panelRegister.get();
    engine::SceneObject& fields =
        *Vorsa::Framework::UI::PanelLayout::findNamed(form().object(), "registerCanvas");
    engine::SceneObject& alertObject = alert().object();
    // Counts the frames in which the entries were hidden on a visible card. Without the check on
    // it at the end, a run in which that never happened would pass with nothing tested.
    int framesHidden = 0;
    // Steps one frame at a time for the given span and tests the rule after each. An ASSERT in a
    // lambda leaves only the lambda, so the test itself goes on to its next step.
    const auto checkFrames = [&](float span) {
        for (float t = 0.0f; t < span; t += kFrame) {
            world.step(kFrame);
            if (card.activeInHierarchy() && !fields.activeInHierarchy()) {
                ++framesHidden;
                ASSERT_TRUE(alertObject.activeInHierarchy()) << "an empty card with no alert, at " << t;
                // A scale of 0.8 is the smallest at which the alert counts as covering the gap
                // left by the entries.
                EXPECT_GE(alertObject.localScale().x, 0.8f) << "an empty card beside a small alert, at " << t;
            }
        }
    };
    form().Register();
    // Covers the opening of the progress alert; the 3 s after the failed connection cover the
    // change to the error and its closing, when the entries must come back.
    checkFrames(0.8f);
    ASSERT_TRUE(failConnection("/user/register"));
    checkFrames(3.0f);
    EXPECT_GT(framesHidden, 0) << "the form goes while the alert is up";
    EXPECT_FALSE(alertUp());
    EXPECT_TRUE(fields.activeInHierarchy());
}

struct ReplyCase {
    std::string name;
    std::optional<std::string> reply;  // none: no connection
    std::string message;               // the key shown
};

std::ostream& operator<<(std::ostream& out, const ReplyCase& c) {
    return out << c.name;
}

class RefusedRegistrationTest : public RegisterPanelTest, public ::testing::WithParamInterface<ReplyCase> {};

// Sends a valid form, has it refused in the way the case describes, and checks that the error goes
// away by itself and leaves the form open, the name still typed and the button ready for another
// try.
TEST_P(RefusedRegistrationTest, IsReportedAndTheFormStaysAsTyped) {
    showForm();
    fillForm(/*accept=*/true);
    form().Register();
    run(0.2f);
    if (GetParam().reply) {
        ASSERT_TRUE(answer("/user/register", *GetParam().reply));
    } else {
        ASSERT_TRUE(failConnection("/user/register"));
    }
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Error);
    // The service sent a key that the sheet does not have, so the alert shows the key between
    // exclamation marks; that text is compared as it stands, since there is no entry to look up.
    EXPECT_EQ(alertText(),
              GetParam().message == "!NOT_A_KEY!" ? GetParam().message : text(GetParam().message, kSheet));
    run(2.6f);
    EXPECT_FALSE(alertUp());
    EXPECT_TRUE(form().object().activeSelf());
    EXPECT_EQ(form().userNameField->text(), "ana");
    EXPECT_TRUE(form().registerButton->isInteractable());
}

// A body that is not JSON is reported like a missing connection, while a readable refusal shows
// the message whose key the reply carries.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefusedRegistrationTest,
    ::testing::Values(ReplyCase{"NoConnection", {}, "ERROR_NO_INTERNET"},
                      ReplyCase{"TakenUserName", R"({"s":301,"m":"ERROR_301"})", "ERROR_301"},
                      ReplyCase{"UnknownKeyShowsItsMarkedForm", R"({"s":304,"m":"NOT_A_KEY"})",
                                "!NOT_A_KEY!"},
                      ReplyCase{"UnreadableBody", "<html>busy</html>", "ERROR_NO_INTERNET"}),
    [](const auto& param) { return param.param.name; });

// ---- the iPhone form and the caps ----

TEST_F(RegisterPanelTest, OnAnIPhoneTheAgeAndGenderAreSetAsideWithoutAMessage) {
    // The scene is already built at this point, so the platform must be read later than
    // construction, and the form must be adapted by the time it is shown.
    world.device().platform = engine::RuntimePlatform::IPhone;
    answer("/catalog/question", kFourQuestions);
    showForm();
    EXPECT_FALSE(alertUp());
    // The hidden age holds "0", which is below the accepted range of 4 to 99, so setting it must
    // not set off the range message that the same value would cause in a visible entry.
    EXPECT_EQ(form().ageField->text(), "0");
    EXPECT_FALSE(form().ageField->object().activeSelf());
    EXPECT_FALSE(form().genderDropdown->object().activeSelf());
    // The hidden gender still has a choice, index 1, so neither hidden entry is left blank.
    EXPECT_EQ(form().genderDropdown->value(), 1);
    const auto& answerRect = engine::render::RectTransform::of(form().recoverPasswordAnswerField->object());
    EXPECT_EQ(answerRect.offsetMax().x, -20.0f);
}

TEST_F(RegisterPanelTest, OnOtherSystemsTheFormKeepsItsAgeAndGender) {
    showForm();
    EXPECT_TRUE(form().ageField->object().activeSelf());
    EXPECT_TRUE(form().genderDropdown->object().activeSelf());
    EXPECT_EQ(form().ageField->text(), "");
}

struct CapCase {
    std::string name;
    // A plain function pointer, which the captureless lambdas of the table convert to. The table
    // exists before any form does, so a case can only say how to reach its field and not hold the
    // field itself.
    engine::ui::InputField* (*field)(RegisterPanel&);
    // Counted in characters, not in bytes.
    std::size_t limit;
};

std::ostream& operator<<(std::ostream& out, const CapCase& c) {
    return out << c.name;
}

class FieldCapTest : public RegisterPanelTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(FieldCapTest, TypedTextStopsAtTheCapAndKeepsWholeCharacters) {
    showForm();
    engine::ui::InputField& field = *GetParam().field(form());
    // Goes through onText, the path of typed text, where the cap applies. For the age, eight
    // digits go in and three stay.
    field.onText(std::string(GetParam().limit + 5, '1'));
    EXPECT_EQ(field.text().size(), GetParam().limit);
    // The field is full after the first part, so it has to be emptied before it can take the
    // accented letters.
    field.setText("");
    std::string accents;
    for (std::size_t i = 0; i < GetParam().limit + 2; ++i) {
        // This letter takes two bytes in UTF-8, which lets the test tell a cap in characters from
        // a cap in bytes. For the age, five letters make ten bytes, and the six bytes of the first
        // three must stay; a cap of three bytes would cut the second letter in half.
        accents += "ñ";
    }
    field.onText(accents);
    EXPECT_EQ(field.text(), accents.substr(0, GetParam().limit * 2));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FieldCapTest,
    ::testing::Values(
        CapCase{"UserName", [](RegisterPanel& f) { return f.userNameField.get(); }, 64},
        CapCase{"Password", [](RegisterPanel& f) { return f.passwordField.get(); }, 64},
        CapCase{"Confirmation", [](RegisterPanel& f) { return f.confirmPasswordField.get(); }, 64},
        CapCase{"Age", [](RegisterPanel& f) { return f.ageField.get(); }, 3},
        CapCase{"Answer", [](RegisterPanel& f) { return f.recoverPasswordAnswerField.get(); }, 128}),
    [](const auto& param) { return param.param.name; });

}  // namespace

// ---- typing key by key ----

struct TypingCase {
    std::string name;
    // Set before the typing starts, for the same-name rule; the age cases leave it empty.
    std::string userName;
    engine::ui::InputField* (*field)(RegisterPanel&);
    std::string keys;                   // typed one character per frame
    std::optional<std::string> notice;  // the key the notice shows at the end, none for no message
};

std::ostream& operator<<(std::ostream& out, const TypingCase& c) {
    return out << c.name;
}

// Drives the form through real input, clicks at screen positions and typed keys, in place of the
// setters used above, so that focus and whatever lies over a field take part in the test.
class TypingTest : public RegisterPanelTest, public ::testing::WithParamInterface<TypingCase> {
  protected:
    // The splash is put away, so that taps reach the form.
    TypingTest() { ui->splashScreen->object().setActive(false); }
    void clickOn(engine::SceneObject& object) {
        // Aims at the middle of the object's rectangle on the screen, so the click arrives only if
        // nothing in front takes it; the frame after it lets the click be handled.
        presentation.input().click(engine::render::RectTransform::of(object).screenRect().center());
        world.step(kFrame);
    }
    engine::ui::Presentation presentation{world};
};

TEST_P(TypingTest, ALocalCheckTellsAtOnceAndTakesNoKeyNorTheFocus) {
    showForm();
    form().userNameField->setText(GetParam().userName);
    engine::ui::InputField& field = *GetParam().field(form());
    clickOn(field.object());
    ASSERT_TRUE(field.isFocused());
    // Walks the string byte by byte, so the keys of a case must be plain ASCII; a letter of two
    // bytes would be sent in halves.
    for (const char key : GetParam().keys) {
        presentation.input().type(std::string(1, key));
        world.step(kFrame);
        run(0.1f);
    }
    // Every key must have arrived, including those typed while a notice from an earlier key was
    // up.
    EXPECT_EQ(field.text(), GetParam().keys);
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(field.isInteractable());
    if (GetParam().notice) {
        ASSERT_TRUE(alertUp());
        EXPECT_EQ(alertText(), text(*GetParam().notice, kSheet));
    }
    // The form stays usable under the notice: a tap reaches the next field through the card.
    clickOn(form().recoverPasswordAnswerField->object());
    EXPECT_TRUE(form().recoverPasswordAnswerField->isFocused());
    run(2.6f);
    EXPECT_FALSE(alertUp());
}

// Each case passes through a refused value on its way. "12" begins as 1, which is too young; "100"
// goes from 1, too young, through 10, accepted, to a value that is too long; "ana2015" equals the
// user name after its third key and then grows past it.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypingTest,
    ::testing::Values(
        TypingCase{"TwelveAfterTooYoungOne", "", [](RegisterPanel& f) { return f.ageField.get(); }, "12", {}},
        TypingCase{"HundredReachesTooLong", "", [](RegisterPanel& f) { return f.ageField.get(); }, "100",
                   "ERROR_LENGTH_AGE"},
        TypingCase{"PasswordGrowsPastTheUserName",
                   "ana",
                   [](RegisterPanel& f) { return f.passwordField.get(); },
                   "ana2015",
                   {}}),
    [](const auto& param) { return param.param.name; });

// The second notice starts at 1.5 s. At 3.0 s the first one's two seconds are long over, yet the
// second has been up for only 1.5 s and must still show; at 4.2 s, 2.7 s after its start, it must
// be gone.
TEST_F(RegisterPanelTest, ALaterNoticeShowsItsFullReadingTime) {
    showForm();
    form().ageField->setText("2");
    run(1.5f);
    form().ageField->setText("a");
    run(1.5f);
    ASSERT_TRUE(alertUp()) << "the first notice's time does not cut the second short";
    EXPECT_EQ(alertText(), text("ERROR_VALID_INT_AGE", kSheet));
    run(1.2f);
    EXPECT_FALSE(alertUp());
}

// "ñandú1" has six characters in eight bytes. "ñandú2" has the same length and differs, so the
// hint shows; "ñand" has four characters in five bytes and is still incomplete, so it stays
// hidden.
TEST_F(RegisterPanelTest, TheMismatchHintCountsCharactersNotBytes) {
    showForm();
    form().passwordField->setText("ñandú1");
    form().confirmPasswordField->setText("ñandú2");
    EXPECT_TRUE(form().passwordMismatchHint->activeSelf());
    form().confirmPasswordField->setText("ñand");
    EXPECT_FALSE(form().passwordMismatchHint->activeSelf());
}

TEST_F(RegisterPanelTest, TheRequestSendsTheCatalogIdOfTheQuestionShown) {
    showForm();
    // The ids start at 11 and the second entry is not in use, so index, position and id all
    // differ: option 2 is the fourth entry, with id 14, where index plus one would send 3.
    ASSERT_TRUE(answer("/catalog/question",
                       R"({"s":400,"m":"","cat_question":[{"id":"11","question":"a","status":"1"},)"
                       R"({"id":"12","question":"b","status":"0"},{"id":"13","question":"c","status":"1"},)"
                       R"({"id":"14","question":"d","status":"1"}]})"));
    // Its own catalog answer must not replace the list above: the id 14 expected below exists only
    // in the first one.
    fillForm(/*accept=*/true);
    form().recoverPasswordQuestionDropdown->setValue(2);
    ASSERT_EQ(form().recoverPasswordQuestionDropdown->options()[2], kSchool);
    form().Register();
    // The question is the fourth field of the request; at() throws if fewer fields were sent.
    EXPECT_EQ(fieldsSentTo("/user/register").at(3), (std::pair<std::string, std::string>{"qs", "14"}));
}

TEST_F(RegisterPanelTest, ChoosingAQuestionOrGenderWritesNoLogLine) {
    showForm();
    fillForm(/*accept=*/true);
    // Both values differ from those set by fillForm(), 2 and 1, so each call is a real change of
    // choice.
    form().recoverPasswordQuestionDropdown->setValue(1);
    form().genderDropdown->setValue(0);
    EXPECT_FALSE(log.contains("indexQuestion"));
}
