// The buttons that start a request of the web service send it once per press, however fast a
// slow device delivers a second tap: two taps in one frame, or a frame apart at 15 frames a second
// (before the alert has locked the panels), send one request; once its answer has been handled the
// button sends again.
#include "tests/platform/ui/PanelsFixture.h"

#include <functional>

namespace {

using panels_testing::PanelsTest;

// One frame lasts about 67 ms, which puts the two taps of a one-frame case that far apart.
constexpr float kSlowFrame = 1.0f / 15.0f;

// Declared ahead because the two types need each other: a case's prepare function takes the
// fixture, and the fixture takes the case as its parameter.
class RequestButtonsTest;

struct ButtonCase {
    std::string name;
    // Shows the panel with what the button needs and returns the button's object.
    std::function<engine::SceneObject&(RequestButtonsTest&)> prepare;
    std::string path;
    std::string refusal;  // an answer that leaves the panel up for another try
    // Zero puts both taps into the same frame; one lets a single slow frame run between them.
    int framesBetweenTaps;
};

std::ostream& operator<<(std::ostream& out, const ButtonCase& c) {
    return out << c.name;
}

// Each case brings its own way to reach a button, and the fixture supplies the tapping, counting
// and answering that all cases share. The public part exists for the prepare functions, which are
// lambdas outside the class and cannot reach the protected members of the base.
class RequestButtonsTest : public PanelsTest, public ::testing::WithParamInterface<ButtonCase> {
  public:
    panels_testing::BixAppUI& panels() { return *ui; }
    // Lets 1.2 s pass after a panel or alert is shown, before its entries or buttons are used.
    void settle() { seconds(1.2f); }
    // Answers the security questions, so that the registration form can be filled.
    void offerQuestions() {
        // Two questions in use are enough for the registration case, which chooses index 1.
        answer("/catalog/question",
               R"({"s":400,"m":"","cat_question":[{"id":"1","question":"a","status":"1"},)"
               R"({"id":"2","question":"b","status":"1"}]})");
        frames(2);
    }

  protected:
    // Counts only requests still waiting for an answer, matched by the end of the URL so that the
    // server's address does not matter.
    int runningCount(const std::string& path) {
        int count = 0;
        for (const auto& request : web->running()) {
            count += request->url().ends_with(path) ? 1 : 0;
        }
        return count;
    }
    void tapTwice(engine::SceneObject& button, int framesBetween) {
        // The position is taken once, before the first tap, so the second tap lands on the same
        // spot even if the first has already changed what is on the screen.
        const auto at = engine::render::RectTransform::of(button).screenRect().center();
        presentation.input().click(at);
        frames(framesBetween, kSlowFrame);
        presentation.input().click(at);
        // Lets the last tap be handled; with no frames between the taps, this one frame handles
        // both.
        frames(1, kSlowFrame);
    }
    // Completes the request as a successful transfer whose body carries the refusal, so the panel
    // goes through its handling of a reply and not of a lost connection.
    void refuseRunning(const std::string& path, const std::string& body) {
        for (const auto& request : web->running()) {
            if (request->url().ends_with(path)) {
                testing_support::FakeWebClient::succeed(*request, body);
            }
        }
    }
};

// Checks both halves of the rule: two quick taps leave one request running, and after that request
// is refused a new tap sends another. The second half keeps a button that simply stays blocked
// from passing.
TEST_P(RequestButtonsTest, ASecondTapBeforeTheAnswerSendsNothing) {
    engine::SceneObject& button = GetParam().prepare(*this);
    tapTwice(button, GetParam().framesBetweenTaps);
    // Gives a late second request three more frames to appear before the count.
    frames(3, kSlowFrame);
    EXPECT_EQ(runningCount(GetParam().path), 1);

    refuseRunning(GetParam().path, GetParam().refusal);
    // Leaves time for the refusal's message to close, so that it does not stand in the way of the
    // next tap.
    seconds(3.0f);
    // With none left running, the one request counted at the end can only come from the new tap.
    ASSERT_EQ(runningCount(GetParam().path), 0);
    // Prepares the panel again instead of reusing the first button, so that it is shown and filled
    // as the button needs.
    click(GetParam().prepare(*this));
    frames(3, kSlowFrame);
    EXPECT_EQ(runningCount(GetParam().path), 1) << "the answer handled, the button sends again";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, RequestButtonsTest,
    ::testing::Values(ButtonCase{"LogInTappedTwiceInOneFrame",
                                 [](RequestButtonsTest& fixture) -> engine::SceneObject& {
                                     auto& login = *fixture.panels().loginPanel.get();
                                     login.Show(0.0f);
                                     fixture.settle();
                                     login.userNameField->setText("Ana");
                                     login.passwordField->setText("secreto");
                                     return login.loginButton->object();
                                 },
                                 "/user/session", R"({"s":201,"m":"ERROR_201"})", 0},
                      ButtonCase{"DeletionConfirmedTwiceAFrameApart",
                                 [](RequestButtonsTest& fixture) -> engine::SceneObject& {
                                     auto& deletion = *fixture.panels().deleteUserPanel.get();
                                     deletion.Show(0.0f);
                                     fixture.settle();
                                     deletion.userNameField->setText("Ana");
                                     deletion.passwordField->setText("secreto");
                                     deletion.showAlert();
                                     // The confirmation alert opened by showAlert() needs its own
                                     // time before its accept button is tapped.
                                     fixture.settle();
                                     // Found by its path in the scene, so renaming an object on
                                     // that path breaks this case; the result is dereferenced
                                     // without a check.
                                     return *engine::Engine::current().find(
                                         "BixAppUI/alertDeletePanel/alertPanel/acceptButton");
                                 },
                                 "/user/delete", R"({"s":201,"m":"ERROR_201"})", 1},
                      ButtonCase{"RegistrationTappedTwiceInOneFrame",
                                 [](RequestButtonsTest& fixture) -> engine::SceneObject& {
                                     // Comes before the form is filled, since setValue(1) needs
                                     // the second question to be in the list. On the second
                                     // preparation the questions are already there and the result
                                     // of the answer is ignored.
                                     fixture.offerQuestions();
                                     auto& form = *fixture.panels().registerPanel.get();
                                     form.Show(0.0f);
                                     fixture.settle();
                                     form.userNameField->setText("ana");
                                     form.passwordField->setText("sol123");
                                     form.confirmPasswordField->setText("sol123");
                                     form.recoverPasswordQuestionDropdown->setValue(1);
                                     form.recoverPasswordAnswerField->setText("Pelusa");
                                     form.genderDropdown->setValue(1);
                                     form.ageField->setText("7");
                                     // The register button stays disabled until every entry is
                                     // filled and the notice accepted, so leaving out one of these
                                     // lines would make both taps do nothing.
                                     form.privacyPolicyToggle->setIsOn(true);
                                     return form.registerButton->object();
                                 },
                                 "/user/register", R"({"s":301,"m":"ERROR_301"})", 0},
                      ButtonCase{"RecoveryUserNameTappedTwiceInOneFrame",
                                 [](RequestButtonsTest& fixture) -> engine::SceneObject& {
                                     auto& reset = *fixture.panels().resetPasswordPanel.get();
                                     reset.Show(0.0f);
                                     fixture.settle();
                                     reset.userNameField->setText("Ana");
                                     return reset.findUserButton->object();
                                 },
                                 "/user/recover/begin", R"({"s":806,"m":"ERROR_806"})", 0}),
    [](const auto& param) { return param.param.name; });

}  // namespace
