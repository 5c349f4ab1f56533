// The password recovery panels in the UI template: the find button's rule, the begin replies (method
// 1, method 2, 806 for missing material, tq 3, refusals and no connection), what each method sends,
// the refused answers' timing, and the new password's success and refusal.
#include "platform/ui/PasswordResetPanel.h"
#include "platform/ui/layout/PanelLayout.h"
#include "tests/platform/ui/FormPanelsScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using forms_testing::BixApp;
using forms_testing::EAlertType;
using forms_testing::FormPanelsScene;
using Vorsa::Framework::UI::PasswordResetPanel;
// Walks the recovery steps by setting fields and calling panel methods directly, with canned
// replies standing for the service. begin() opens the first step and answers /user/recover/begin;
// the tq of that reply picks the method panel, whose continue call posts to /user/recover/end. A
// success there stores the player's id in the static PasswordResetPanel::userID, which the last
// step sends to /user/reset. A reply can be given only once its request is out, so a short run()
// stands before each answer, and later run() calls place the checks just before or after the
// panels' delays.
constexpr const char* kSheet = "PASSWORD_RESET_PANEL";

// A fragment without outer braces, to be joined into a reply. Question 2 has status 0 and is not
// offered, so School? has id 3 but is second in the list.
const std::string kQuestions =
    R"("qs":[{"id":"1","question":"Pet?","status":"1"},{"id":"2","question":"Old one?","status":"0"},)"
    R"({"id":"3","question":"School?","status":"1"}])";
// n1 holds the answers for the first question offered and n2 those for the second. Retired has
// status 0 and is left out, which puts Rex at index 1.
const std::string kMethod1Answers =
    R"("n1":[{"id":"11","answer":"Pelusa","status":"1"},{"id":"12","answer":"Retired","status":"0"},)"
    R"({"id":"13","answer":"Rex","status":"1"}],"n2":[{"id":"21","answer":"Sol","status":"1"}])";
// Method 2 does not filter by status: Azul has status 0 and is still offered at index 1.
const std::string kMethod2Answers =
    R"("a1":[{"id":"a","answer":"Rojo","status":"1"},{"id":"b","answer":"Azul","status":"0"}],)"
    R"("a2":[{"id":"c","answer":"Gato","status":"1"},{"id":"d","answer":"Perro","status":"1"}],)"
    R"("a3":[{"id":"e","answer":"Lunes","status":"1"}])";

class PasswordResetTest : public FormPanelsScene {
  protected:
    PasswordResetPanel& first() { return *ui->resetPasswordPanel.get(); }
    auto& method1() { return *first().method1Panel.get(); }
    auto& method2() { return *first().method2Panel.get(); }
    auto& newPassword() { return *first().newPasswordPanel.get(); }
    // A panel scaled to zero counts as hidden even if its object is active, and one still growing
    // already counts as shown.
    bool shown(const Vorsa::Framework::UI::PanelBase& panel) {
        return panel.object().activeSelf() && panel.object().localScale().x > 0.0f;
    }

    // Shows the first step, types a user name, finds it and answers with a begin reply.
    void begin(const std::optional<std::string>& reply) {
        // The panel needs time to pop in before it is used, and the request must have gone out
        // before it can be answered. A failed ASSERT here leaves only begin(), not the test that
        // called it.
        first().Show(0.0f);
        run(0.6f);
        first().userNameField->setText("ana");
        first().FindUser();
        run(0.2f);
        if (reply) {
            ASSERT_TRUE(answer("/user/recover/begin", *reply));
        } else {
            ASSERT_TRUE(failConnection("/user/recover/begin"));
        }
    }
};

TEST_F(PasswordResetTest, TheFindButtonWaitsForAUserName) {
    first().Show(0.0f);
    run(0.6f);
    EXPECT_FALSE(first().findUserButton->interactable());
    // One letter is enough, and clearing the field disables the button again, so the rule follows
    // every change of the text.
    first().userNameField->setText("a");
    EXPECT_TRUE(first().findUserButton->interactable());
    first().userNameField->setText("");
    EXPECT_FALSE(first().findUserButton->interactable());
}

// ---- begin replies ----

struct BeginCase {
    // Also used as the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    // Empty means that the connection fails instead of a reply arriving.
    std::optional<std::string> reply;
    int method;                            // 0: no method panel
    std::optional<std::string> errorText;  // none: no error left on the alert
    bool errorIsKey;                       // the error text is a key of the sheet
};

// Lets the test framework print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const BeginCase& c) {
    return out << c.name;
}

class BeginReplyTest : public PasswordResetTest, public ::testing::WithParamInterface<BeginCase> {};

TEST_P(BeginReplyTest, OpensTheMethodOrReportsWhyNot) {
    const BeginCase& c = GetParam();
    begin(c.reply);
    // Checked right after the reply, because the error is gone again by the end of the test, three
    // seconds later.
    if (c.errorText) {
        EXPECT_TRUE(alertUp());
        EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Error);
        EXPECT_EQ(alertText(), c.errorIsKey ? text(*c.errorText, kSheet) : *c.errorText);
    }
    run(1.0f);
    // With method 0 both comparisons expect false, so neither panel may have opened.
    EXPECT_EQ(shown(method1()), c.method == 1);
    EXPECT_EQ(shown(method2()), c.method == 2);
    run(2.0f);
    EXPECT_FALSE(alertUp());
    EXPECT_TRUE(shown(first()));
}

// The 806 cases all arrive with the success status 800: the panel itself finds that the questions
// or an answer list are missing and reports the error. A refusal such as 802 is shown in the
// service's own words, not looked up in the sheet.
INSTANTIATE_TEST_SUITE_P(
    Replies, BeginReplyTest,
    ::testing::Values(
        BeginCase{"MethodOne",
                  R"({"s":800,"m":"","tq":1,)" + kQuestions + "," + kMethod1Answers + "}",
                  1,
                  {},
                  false},
        BeginCase{"MethodTwo", R"({"s":800,"m":"","tq":2,)" + kMethod2Answers + "}", 2, {}, false},
        BeginCase{"MethodOneWithoutQuestionsIs806", R"({"s":800,"m":"","tq":1})", 0, "ERROR_806", true},
        BeginCase{"MethodOneWithAnEmptyQuestionListIs806", R"({"s":800,"m":"","tq":1,"qs":[]})", 0,
                  "ERROR_806", true},
        BeginCase{"MethodTwoWithoutTheSecondListIs806",
                  R"({"s":800,"m":"","tq":2,"a1":[{"id":"a","answer":"x","status":"1"}]})", 0, "ERROR_806",
                  true},
        BeginCase{"MethodThreeHidesTheAlertAndShowsNothing", R"({"s":800,"m":"","tq":3})", 0, {}, false},
        BeginCase{"ARefusalShowsTheServiceTextAsItComes", R"({"s":802,"m":"No encontramos ese nombre"})", 0,
                  "No encontramos ese nombre", false},
        BeginCase{"NoConnection", {}, 0, "ERROR_NO_INTERNET", true}),
    [](const auto& param) { return param.param.name; });

TEST_F(PasswordResetTest, MethodThreeLeavesNoAlertAtOnce) {
    begin(R"({"s":800,"m":"","tq":3})");
    // The table above looks for a leftover alert only after three seconds; this catches one that
    // lingers for a shorter time.
    run(0.6f);
    EXPECT_FALSE(alertUp());
}

// ---- method 1 ----

TEST_F(PasswordResetTest, MethodOneOffersQuestionsAndAnswersInUseAndSendsTheNumberAndText) {
    begin(R"({"s":800,"m":"","tq":1,)" + kQuestions + "," + kMethod1Answers + "}");
    run(1.0f);
    EXPECT_EQ(method1().method1QuestionDropdown->options(), (std::vector<std::string>{"Pet?", "School?"}));
    EXPECT_FALSE(method1().method1QuestionContinueButton->interactable());
    // Choosing a question fills the answer list, here from n1, but the button waits until an
    // answer is chosen too.
    method1().method1QuestionDropdown->setValue(0);
    EXPECT_EQ(method1().method1AnswerDropdown->options(), (std::vector<std::string>{"Pelusa", "Rex"}));
    EXPECT_FALSE(method1().method1QuestionContinueButton->interactable());
    method1().method1AnswerDropdown->setValue(1);
    EXPECT_TRUE(method1().method1QuestionContinueButton->interactable());
    // Changing the question swaps the answers to those of n2, so index 0 is now Sol.
    method1().method1QuestionDropdown->setValue(1);
    method1().method1AnswerDropdown->setValue(0);
    method1().PasswordResetContinue();
    // The question goes out as its place in the offered list counted from one: School? is at index
    // 1, so qs is 2, not its id 3. The answer goes out as its text, Sol, not as its id 21.
    EXPECT_EQ(fieldsSentTo("/user/recover/end"),
              (engine::WebForm::Fields{{"us", "ana"}, {"tq", "1"}, {"qs", "2"}, {"aw", "Sol"}}));
}

TEST_F(PasswordResetTest, MethodOneContinueWithoutAnAnswerSendsNothing) {
    // The reply has questions but no n1, so the chosen question has no answers to pick. Continue
    // is called directly, past the disabled button, and must still send nothing and raise no
    // alert.
    begin(R"({"s":800,"m":"","tq":1,)" + kQuestions + "}");
    run(1.0f);
    method1().method1QuestionDropdown->setValue(0);
    ASSERT_TRUE(method1().method1AnswerDropdown->options().empty());
    method1().PasswordResetContinue();
    EXPECT_TRUE(fieldsSentTo("/user/recover/end").empty());
    EXPECT_FALSE(alertUp());
}

TEST_F(PasswordResetTest, AWrongMethodOneAnswerIsToldHalfASecondLaterAndTheStepCloses) {
    begin(R"({"s":800,"m":"","tq":1,)" + kQuestions + "," + kMethod1Answers + "}");
    run(1.0f);
    method1().method1QuestionDropdown->setValue(0);
    method1().method1AnswerDropdown->setValue(0);
    method1().PasswordResetContinue();
    run(0.2f);
    // Here the message is a key of the sheet, and the alert shows its translation.
    ASSERT_TRUE(answer("/user/recover/end", R"({"s":807,"m":"ERROR_807"})"));
    // The form goes at once, while the error waits: not there 0.3 seconds after the reply, there
    // at 0.6.
    EXPECT_FALSE(method1().panel1Method->activeSelf());
    run(0.3f);
    EXPECT_NE(alertText(), text("ERROR_807", kSheet));
    run(0.3f);
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Error);
    EXPECT_EQ(alertText(), text("ERROR_807", kSheet));
    // Now 3.2 seconds after the reply, the alert and the step are gone and the user name step can
    // be used for another try.
    run(2.6f);
    EXPECT_FALSE(alertUp());
    EXPECT_FALSE(method1().object().activeSelf());
    EXPECT_TRUE(shown(first()));
    EXPECT_TRUE(first().findUserButton->isInteractable());
}

TEST_F(PasswordResetTest, ARightMethodOneAnswerOpensTheNewPasswordStepForItsPlayer) {
    begin(R"({"s":800,"m":"","tq":1,)" + kQuestions + "," + kMethod1Answers + "}");
    run(1.0f);
    method1().method1QuestionDropdown->setValue(0);
    method1().method1AnswerDropdown->setValue(0);
    method1().PasswordResetContinue();
    run(0.2f);
    ASSERT_TRUE(
        answer("/user/recover/end", R"({"s":800,"m":"","player_data":{"id":"77","username":"ana"}})"));
    // The id is stored as soon as the reply arrives, before the next step opens, since that step
    // needs it to name the player.
    EXPECT_EQ(PasswordResetPanel::userID, "77");
    // An alert may still be up at this moment, but it must not be an error.
    EXPECT_FALSE(alertUp() && alert().CurrentAlertType() == EAlertType::Error);
    run(1.2f);
    EXPECT_TRUE(shown(newPassword()));
    EXPECT_FALSE(method1().object().activeSelf());
}

// ---- method 2 ----

TEST_F(PasswordResetTest, MethodTwoOffersEveryAnswerAndSendsTheIdsOfTheChoices) {
    begin(R"({"s":800,"m":"","tq":2,)" + kMethod2Answers + "}");
    run(1.0f);
    EXPECT_EQ(method2().method2AnswerDropdowns[0]->options(), (std::vector<std::string>{"Rojo", "Azul"}));
    EXPECT_FALSE(method2().method2QuestionContinueButton->interactable());
    method2().method2AnswerDropdowns[0]->setValue(1);
    method2().method2AnswerDropdowns[1]->setValue(1);
    // Two of the three lists are not enough; the button needs a choice in each.
    EXPECT_FALSE(method2().method2QuestionContinueButton->interactable());
    method2().method2AnswerDropdowns[2]->setValue(0);
    EXPECT_TRUE(method2().method2QuestionContinueButton->interactable());
    method2().PasswordResetContinue();
    // Unlike method 1, the ids are sent: index 1 of a1 is b, index 1 of a2 is d and index 0 of a3
    // is e.
    EXPECT_EQ(fieldsSentTo("/user/recover/end"),
              (engine::WebForm::Fields{{"us", "ana"}, {"tq", "2"}, {"a1", "b"}, {"a2", "d"}, {"a3", "e"}}));
}

TEST_F(PasswordResetTest, AWrongMethodTwoChoiceIsToldHalfASecondLaterAndTheStepClosesTwoAndAHalfLater) {
    begin(R"({"s":800,"m":"","tq":2,)" + kMethod2Answers + "}");
    run(1.0f);
    for (auto& list : method2().method2AnswerDropdowns) {
        list->setValue(0);
    }
    method2().PasswordResetContinue();
    run(0.2f);
    ASSERT_TRUE(answer("/user/recover/end", R"({"s":807,"m":"ERROR_807"})"));
    // Counted from the reply, the checks fall at 0.6, 2.8 and 3.7 seconds. The error is due at 0.5
    // and the close 2.5 later, at 3.0, so the step must still be up at 2.8 and gone at 3.7.
    run(0.6f);
    EXPECT_EQ(alertText(), text("ERROR_807", kSheet));
    run(2.2f);
    EXPECT_TRUE(shown(method2()));
    run(0.9f);
    EXPECT_FALSE(method2().object().activeSelf());
    EXPECT_TRUE(shown(first()));
}

// ---- new password ----

class NewPasswordTest : public PasswordResetTest {
  protected:
    void SetUp() override {
        // The recovery steps are skipped, so the id they would store is set by hand. It is static
        // and outlives a single test, so each test here starts by setting it again.
        PasswordResetPanel::userID = "77";
        newPassword().Show(0.0f);
        run(0.6f);
        newPassword().newPasswordField->setText("nueva1");
        newPassword().confirmNewPasswordField->setText("nueva1");
        // Leaves the request sent but unanswered; each test then looks at it or gives its own
        // reply.
        newPassword().PasswordReset();
        run(0.2f);
    }
};

TEST_F(NewPasswordTest, SendsBothPasswordsForThePlayerFound) {
    EXPECT_EQ(fieldsSentTo("/user/reset"),
              (engine::WebForm::Fields{{"pi", "77"}, {"psa", "nueva1"}, {"psb", "nueva1"}}));
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Progress);
}

TEST_F(NewPasswordTest, ASuccessReturnsToAnEmptyLogInPanelTwoSecondsLater) {
    auto& login = *ui->loginPanel.get();
    // Filled beforehand, so that finding both fields empty after the reply proves they were
    // cleared.
    login.userNameField->setText("ana");
    login.passwordField->setText("vieja");
    ASSERT_TRUE(answer("/user/reset", R"({"s":900,"m":"SUCCESS_900"})"));
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Success);
    EXPECT_EQ(alertText(), text("SUCCESS_900", kSheet));
    EXPECT_EQ(login.userNameField->text(), "");
    EXPECT_EQ(login.passwordField->text(), "");
    // The panel is due at 2.0 seconds: its scale is still zero at 1.9 and above zero at 2.3, when
    // it may not have finished growing.
    run(1.9f);
    EXPECT_EQ(login.object().localScale().x, 0.0f);
    run(0.4f);
    EXPECT_GT(login.object().localScale().x, 0.0f);
    EXPECT_FALSE(newPassword().object().activeSelf());
    EXPECT_FALSE(first().object().activeSelf());
    EXPECT_FALSE(alertUp());
}

TEST_F(NewPasswordTest, ARefusalIsToldHalfASecondLaterAndThePanelStays) {
    ASSERT_TRUE(answer("/user/reset", R"({"s":902,"m":"ERROR_902"})"));
    run(0.6f);
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Error);
    EXPECT_EQ(alertText(), text("ERROR_902", kSheet));
    // After 3.2 seconds the alert has gone but the panel remains, so the player can try other
    // passwords.
    run(2.6f);
    EXPECT_FALSE(alertUp());
    EXPECT_TRUE(shown(newPassword()));
}

// ---- the way back ----

class BackToLoginTest;

// The case names the fixture that is itself parameterized by the case, hence the declaration ahead
// of both.
struct BackCase {
    const char* name;
    // Opens the step as the recovery flow does and returns its panel.
    std::function<Vorsa::Framework::UI::PanelBase&(BackToLoginTest&)> open;
};

// The helpers are protected in the base; they are made public here because the lambdas in the
// cases are not members of the fixture.
class BackToLoginTest : public PasswordResetTest, public ::testing::WithParamInterface<BackCase> {
  public:
    using PasswordResetTest::begin;
    using PasswordResetTest::method1;
    using PasswordResetTest::method2;
    using PasswordResetTest::newPassword;
};

TEST_P(BackToLoginTest, TheBackButtonOfEachStepReturnsToTheLogInPanel) {
    Vorsa::Framework::UI::PanelBase& step = GetParam().open(*this);
    run(1.0f);
    ASSERT_TRUE(shown(step));
    // Searched for inside the step's own object, as each step has a back button of the same name.
    engine::SceneObject* back = Vorsa::Framework::UI::PanelLayout::findNamed(step.object(), "backButton");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->activeInHierarchy());
    // The click is handed straight to the button without a hit test, so the line before makes sure
    // that it is really on screen.
    back->getComponent<engine::ui::Button>()->onPointerClick({});
    run(1.2f);
    EXPECT_FALSE(step.object().activeSelf());
    EXPECT_FALSE(first().object().activeSelf());
    auto& login = *ui->loginPanel.get();
    EXPECT_TRUE(shown(login));
    // The log-in panel must come back with its form part active, not just as an open panel.
    EXPECT_TRUE(login.panelLogin->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BackToLoginTest,
    ::testing::Values(BackCase{"MethodOne",
                               [](BackToLoginTest& scene) -> Vorsa::Framework::UI::PanelBase& {
                                   scene.begin(R"({"s":800,"m":"","tq":1,)" + kQuestions + "," +
                                               kMethod1Answers + "}");
                                   return scene.method1();
                               }},
                      BackCase{"MethodTwo",
                               [](BackToLoginTest& scene) -> Vorsa::Framework::UI::PanelBase& {
                                   scene.begin(R"({"s":800,"m":"","tq":2,)" + kMethod2Answers + "}");
                                   return scene.method2();
                               }},
                      BackCase{"NewPassword",
                               [](BackToLoginTest& scene) -> Vorsa::Framework::UI::PanelBase& {
                                   // Opened directly, without a begin reply, so in this case the
                                   // user name step was never shown.
                                   scene.newPassword().Show(0.0f);
                                   return scene.newPassword();
                               }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
