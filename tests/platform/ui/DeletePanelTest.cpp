// The account deletion panel: when its button can be pressed, the confirmation, the three outcomes
// of a deletion reply and the way back to the log-in panel.
#include "tests/platform/ui/PanelsFixture.h"

namespace {

using panels_testing::EAlertType;
using panels_testing::PanelsTest;

class DeletePanelTest : public PanelsTest {
  protected:
    // Runs before each test body, so every test starts with the deletion panel fully up.
    DeletePanelTest() {
        deletion().Show(0.0f);
        seconds(1.0f);
    }
    Vorsa::Framework::UI::UserDeletePanel& deletion() { return *ui->deleteUserPanel.get(); }
    Vorsa::Framework::UI::AlertPanel& alert() { return *ui->alertPanel.get(); }
    Vorsa::Framework::UI::LoginPanel& login() { return *ui->loginPanel.get(); }
    // Reads the label that belongs to the alert's current kind, since each kind has its own and
    // the others may hold older text.
    std::string alertText() {
        return alert().labels[static_cast<std::size_t>(alert().CurrentAlertType())]->text();
    }
    // Fills the fields, presses delete and accepts the confirmation.
    void deleteAccount() {
        deletion().userNameField->setText("Ana");
        deletion().passwordField->setText("secreto");
        click(deletion().deleteButton->object());
        // The confirmation comes half a second after the press, so a full second is enough for it
        // to be up.
        seconds(1.0f);
        // A failed assertion here leaves only this helper; the calling test goes on with its own
        // checks.
        ASSERT_TRUE(deletion().alertPanel->IsShown());
        // This button belongs to the confirmation, which is a separate panel from the general
        // alert that alert() returns. The path must exist, as the result is dereferenced directly.
        click(*engine::Engine::current().find("BixAppUI/alertDeletePanel/alertPanel/acceptButton"));
    }
};

struct ButtonCase {
    const char* name;
    const char* user;
    const char* password;
    bool interactable;
};

class DeleteButtonTest : public DeletePanelTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DeleteButtonTest, NeedsBothFields) {
    deletion().userNameField->setText(GetParam().user);
    deletion().passwordField->setText(GetParam().password);
    // No frame runs after the texts are set, so each change of a field has to update the button at
    // once.
    EXPECT_EQ(deletion().deleteButton->isInteractable(), GetParam().interactable);
}

INSTANTIATE_TEST_SUITE_P(Fields, DeleteButtonTest,
                         ::testing::Values(ButtonCase{"BothEmpty", "", "", false},
                                           ButtonCase{"OnlyUserName", "Ana", "", false},
                                           ButtonCase{"OnlyPassword", "", "x", false},
                                           ButtonCase{"Both", "Ana", "x", true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DeletePanelTest, TheDeleteButtonAsksForConfirmationHalfASecondLater) {
    deletion().userNameField->setText("Ana");
    deletion().passwordField->setText("x");
    click(deletion().deleteButton->object());
    // The checks at 0.45 s and 0.55 s close in on the half-second delay from both sides.
    seconds(0.45f);
    EXPECT_FALSE(deletion().alertPanel->IsShown());
    seconds(0.1f);
    EXPECT_TRUE(deletion().alertPanel->IsShown());
    EXPECT_FALSE(sentTo("/user/delete"));
}

TEST_F(DeletePanelTest, CancellingTheConfirmationSendsNothing) {
    deletion().userNameField->setText("Ana");
    deletion().passwordField->setText("x");
    click(deletion().deleteButton->object());
    seconds(1.0f);
    click(*engine::Engine::current().find("BixAppUI/alertDeletePanel/alertPanel/cancelButton"));
    seconds(1.0f);
    EXPECT_FALSE(shown(deletion().alertPanel->object()));
    EXPECT_TRUE(deletion().IsShown());
    EXPECT_FALSE(sentTo("/user/delete"));
}

TEST_F(DeletePanelTest, AcceptingSendsTheFieldsAndShowsTheProgress) {
    deleteAccount();
    // Asserted because the next line reads the last request, which has to exist.
    ASSERT_TRUE(sentTo("/user/delete"));
    EXPECT_EQ(web->last()->body(), "us=Ana&ps=secreto");
    frames(1);
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Progress);
    EXPECT_EQ(alertText(), "Deleting the account...");
}

TEST_F(DeletePanelTest, ASuccessGrowsTheLogInPanelHalfASecondLaterWhileTheMessageStaysTwoSeconds) {
    // The reply is prepared before the deletion is sent, so one frame later the alert already
    // shows the result.
    answer("/user/delete", R"({"s":200,"m":"SUCCESS_200"})");
    deleteAccount();
    frames(1);
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Success);
    // The form goes off as soon as the success arrives, ahead of the log-in panel, which follows
    // half a second later.
    EXPECT_FALSE(deletion().panelDeleteUser->activeSelf());
    seconds(0.45f);
    EXPECT_FALSE(login().IsShown());
    seconds(0.1f);
    EXPECT_TRUE(login().IsShown());
    EXPECT_TRUE(shown(alert().object()));
    // By now about 2.55 s have passed since the reply, enough for the two-second message and its
    // shrink.
    seconds(2.0f);
    EXPECT_FALSE(shown(alert().object()));
    EXPECT_FALSE(shown(deletion().object()));
    EXPECT_TRUE(login().IsShown());
}

TEST_F(DeletePanelTest, AReplyWithoutARecordGoesBackToTheLogInPanel) {
    // Status 0 with an error text stands for a request that got no connection, so there is no
    // reply body to read.
    web->setResponder([](const engine::WebRequest&) {
        return testing_support::FakeWebClient::Answer{0, "", "Could not resolve host"};
    });
    deleteAccount();
    frames(1);
    EXPECT_EQ(alertText(), "There's no internet connection. Please try again later.");
    // Just past the two seconds the message stays; the deletion panel leaves with it, and the
    // log-in panel is up within the next half second.
    seconds(2.1f);
    EXPECT_FALSE(deletion().IsShown());
    seconds(0.5f);
    EXPECT_TRUE(login().IsShown());
}

TEST_F(DeletePanelTest, ARefusalLeavesThePanelUp) {
    answer("/user/delete", R"({"s":203,"m":"ERROR_203"})");
    deleteAccount();
    frames(1);
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Error);
    // Outlasts the error message, so the checks below see the panel after the alert has gone and
    // its lock is lifted, with both fields still filled in.
    seconds(3.0f);
    EXPECT_TRUE(deletion().IsShown());
    EXPECT_FALSE(shown(alert().object()));
    EXPECT_TRUE(deletion().deleteButton->isInteractable());
    EXPECT_EQ(log.count(engine::LogLevel::Info, "ERROR_203"), 1);
}

TEST_F(DeletePanelTest, CloseGoesBackToTheLogInPanel) {
    click(deletion().closeButton->object());
    EXPECT_FALSE(deletion().panelDeleteUser->activeSelf());
    // Slightly more than the half second that passes between closing the form and showing the
    // log-in panel.
    seconds(0.55f);
    EXPECT_TRUE(login().IsShown());
}

}  // namespace
