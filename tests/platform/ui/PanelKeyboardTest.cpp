// Desktop keyboard habits on the panel in front: Tab walks its fields, Return presses its main
// button only when it can be used, Escape closes a panel that has a close operation; the alert,
// which has neither, takes no key.
#include "tests/platform/ui/GateAnswer.h"
#include "tests/platform/ui/PanelsFixture.h"

namespace {

using panels_testing::EAlertType;
using panels_testing::PanelsTest;

// Shows the log-in panel, lets it settle, then sends keys through the simulated keyboard and reads
// the outcome from field focus, panel state and the requests the fake web client recorded. Each
// key() call presses and releases within one frame, so the panel in front has that single frame to
// react. Where a key must have no effect, the form is often filled first, so that a key getting
// through would show up as a sent request.
class PanelKeyboardTest : public PanelsTest {
  protected:
    PanelKeyboardTest() {
        login().Show(0.0f);
        seconds(1.0f);
    }
    Vorsa::Framework::UI::LoginPanel& login() { return *ui->loginPanel.get(); }
};

TEST_F(PanelKeyboardTest, TabWalksTheFieldsOfThePanelInFront) {
    key(engine::Key::Tab);
    EXPECT_TRUE(login().userNameField->isFocused());
    key(engine::Key::Tab);
    EXPECT_TRUE(login().passwordField->isFocused());
    EXPECT_FALSE(login().userNameField->isFocused());
    // With two fields the walk wraps: the third Tab leaves the password and lands on the user name
    // again.
    key(engine::Key::Tab);
    EXPECT_TRUE(login().userNameField->isFocused());
}

TEST_F(PanelKeyboardTest, ReturnPressesTheMainButtonOnlyWhenItCanBeUsed) {
    key(engine::Key::Return);
    EXPECT_FALSE(sentTo("/user/session"));
    login().userNameField->setText("Ana");
    login().passwordField->setText("x");
    key(engine::Key::Return);
    EXPECT_TRUE(sentTo("/user/session"));
}

TEST_F(PanelKeyboardTest, ReturnWhileTypingThePasswordLogsIn) {
    typeInto(*login().userNameField.get(), "Ana");
    key(engine::Key::Tab);
    // Typed text goes to the focused field, so the body ending in ps=x proves that Tab moved the
    // focus off the name.
    presentation.input().type("x");
    frames(1);
    key(engine::Key::Return);
    EXPECT_TRUE(sentTo("/user/session"));
    EXPECT_EQ(web->last()->body(), "us=Ana&ps=x");
}

TEST_F(PanelKeyboardTest, EscapeClosesThePanelInFront) {
    login().DeleteUser();
    frames(1);
    // Deleting a user first asks the parental gate; its panel opens only after a right answer.
    ASSERT_TRUE(panels_testing::AnswerGate(*ui));
    seconds(1.2f);
    key(engine::Key::Escape);
    seconds(1.2f);
    EXPECT_FALSE(shown(ui->deleteUserPanel->object()));
    EXPECT_TRUE(login().IsShown());
}

TEST_F(PanelKeyboardTest, EscapeDoesNothingWhereThePanelOffersNoClose) {
    ASSERT_FALSE(login().closeButton->object().activeSelf());
    key(engine::Key::Escape);
    seconds(1.2f);
    EXPECT_TRUE(login().IsShown());
    EXPECT_TRUE(shown(login().object()));
    EXPECT_FALSE(Vorsa::Framework::Managers::BixApp::isInitialized());
}

TEST_F(PanelKeyboardTest, TheKeysStillReachTheFormUnderANotice) {
    login().userNameField->setText("Ana");
    login().passwordField->setText("x");
    // Unlike Show, used in the next test, a notice leaves Return to the form beneath it.
    ui->alertPanel->ShowNotice("...", EAlertType::Error);
    frames(2);
    key(engine::Key::Return);
    EXPECT_TRUE(sentTo("/user/session"));
}

TEST_F(PanelKeyboardTest, TheAlertInFrontTakesNoKey) {
    login().userNameField->setText("Ana");
    login().passwordField->setText("x");
    ui->alertPanel->Show("...", EAlertType::Progress, 0.0f);
    frames(2);
    key(engine::Key::Return);
    key(engine::Key::Escape);
    EXPECT_FALSE(sentTo("/user/session"));
    EXPECT_TRUE(ui->alertPanel->IsShown());
    EXPECT_TRUE(login().IsShown());
}

TEST_F(PanelKeyboardTest, AHidingPanelIsNoLongerInFront) {
    login().Hide();
    // One frame is enough: the panel loses the keys as soon as it starts hiding.
    frames(1);
    login().userNameField->setText("Ana");
    login().passwordField->setText("x");
    key(engine::Key::Return);
    EXPECT_FALSE(sentTo("/user/session"));
}

}  // namespace
