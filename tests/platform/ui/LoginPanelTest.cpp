// The log-in panel: when its button can be pressed, that its close button never shows, the three
// outcomes of a log-in reply and their hand-overs (trophy request, offline start, another try), a
// server message missing from the sheet, the ways to the other screens, and the typing caps.
#include "engine/ui/CanvasGroup.h"
#include "tests/platform/ui/GateAnswer.h"
#include "tests/platform/ui/PanelsFixture.h"

namespace {

using panels_testing::EAlertType;
using panels_testing::PanelsTest;
using Vorsa::Framework::Managers::BixApp;

// A complete JSON object that the tests paste in as the value of player_data, so each reply has to
// add the closing brace of the outer object itself. Even the numbers are strings in this record.
constexpr const char* kPlayer =
    R"({"id":"42","username":"Ana","password":"","avatar":"","edad":"7","status":"1"})";

// The constructor shows the panel and lets its half-second animation finish, so each test in this
// fixture and in those derived from it begins with the log-in panel fully up.
class LoginPanelTest : public PanelsTest {
  protected:
    LoginPanelTest() {
        login().Show(0.0f);
        seconds(1.0f);
    }
    Vorsa::Framework::UI::LoginPanel& login() { return *ui->loginPanel.get(); }
    Vorsa::Framework::UI::AlertPanel& alert() { return *ui->alertPanel.get(); }
    std::string alertText() {
        // The alert keeps one label per alert type, indexed by the value of the enum. Reading
        // through the current type gives the text the player sees; a new type needs its label at
        // the same position.
        return alert().labels[static_cast<std::size_t>(alert().CurrentAlertType())]->text();
    }
    // Fills both fields and presses the log-in button.
    void logIn() {
        // Both fields have to be filled before the click, because the button cannot be pressed
        // while either is empty.
        login().userNameField->setText("Ana");
        login().passwordField->setText("secreto");
        click(login().loginButton->object());
    }
};

struct ButtonCase {
    const char* name;
    const char* user;
    const char* password;
    bool interactable;
};

class LoginButtonTest : public LoginPanelTest, public ::testing::WithParamInterface<ButtonCase> {};

// No frame runs between setting the fields and the check, so the button may not wait for the next
// update. The BothEmpty case also covers the state the panel opens in.
TEST_P(LoginButtonTest, NeedsBothFields) {
    login().userNameField->setText(GetParam().user);
    login().passwordField->setText(GetParam().password);
    EXPECT_EQ(login().loginButton->isInteractable(), GetParam().interactable);
}

INSTANTIATE_TEST_SUITE_P(Fields, LoginButtonTest,
                         ::testing::Values(ButtonCase{"BothEmpty", "", "", false},
                                           ButtonCase{"OnlyUserName", "Ana", "", false},
                                           ButtonCase{"OnlyPassword", "", "x", false},
                                           ButtonCase{"Both", "Ana", "x", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Types through the input path instead of setting the text, and expects the change after one
// character of the password: no minimum length is asked for.
TEST_F(LoginPanelTest, TypingTheFirstCharacterOfTheSecondFieldEnablesTheButtonAtOnce) {
    typeInto(*login().userNameField.get(), "Ana");
    EXPECT_FALSE(login().loginButton->isInteractable());
    typeInto(*login().passwordField.get(), "s");
    EXPECT_TRUE(login().loginButton->isInteractable());
}

TEST_F(LoginPanelTest, TheCloseButtonNeverShowsWhileThePanelIsUp) {
    EXPECT_FALSE(login().closeButton->object().activeInHierarchy());
    login().RecoverPassword();
    seconds(1.0f);
    // Forces the button on while the panel is hidden, so the last check proves that Show switches
    // it off again rather than that it was never on. The panel must be up by then, since a hidden
    // parent would also make activeInHierarchy false.
    login().closeButton->object().setActive(true);
    login().Show(0.0f);
    seconds(1.0f);
    EXPECT_FALSE(login().closeButton->object().activeInHierarchy());
}

// No answer is prepared, so the request stays open and the alert stays at Progress. The body is
// compared as a whole, which fixes the short field names and their order.
TEST_F(LoginPanelTest, PressingLogInSendsTheFieldsAndShowsTheProgress) {
    logIn();
    ASSERT_TRUE(sentTo("/user/session"));
    EXPECT_EQ(web->last()->body(), "us=Ana&ps=secreto");
    frames(1);
    EXPECT_TRUE(shown(alert().object()));
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Progress);
    EXPECT_EQ(alertText(), "Signing in...");
}

// The panel starts to hide two seconds after the reply and needs another half second to shrink. At
// 1.9 seconds it must still be up with no request sent; at 1.9 + 0.7 = 2.6 seconds both have
// happened.
TEST_F(LoginPanelTest, ASuccessShowsTheMessageAndHidesThePanelTwoSecondsLaterForTheTrophies) {
    answer("/user/session", std::string(R"({"s":200,"m":"SUCCESS_200","player_data":)") + kPlayer + "}");
    logIn();
    frames(2);
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Success);
    EXPECT_EQ(alertText(), "Welcome back! You're signed in.");
    seconds(1.9f);
    EXPECT_TRUE(login().IsShown());
    EXPECT_FALSE(sentTo("/game/trophies"));
    seconds(0.7f);
    EXPECT_FALSE(shown(login().object()));
    EXPECT_FALSE(shown(alert().object()));
    EXPECT_TRUE(sentTo("/game/trophies"));
    // A successful log-in does not start the platform itself. It asks for the trophies first, and
    // the trophies panel starts the platform when it closes.
    EXPECT_FALSE(BixApp::isInitialized());
}

// OfferNewAccount fills in the name and empties the password, and the next success gets the
// newcomer's greeting. The second log-in uses the same name and reply, so the usual greeting shows
// that the mark was used up by the first.
TEST_F(LoginPanelTest, TheFirstSignInOfANewAccountGreetsANewcomerAndOnlyOnce) {
    answer("/user/session", std::string(R"({"s":200,"m":"SUCCESS_200","player_data":)") + kPlayer + "}");
    login().OfferNewAccount("Ana");
    EXPECT_EQ(login().userNameField->text(), "Ana");
    EXPECT_EQ(login().passwordField->text(), "");
    logIn();
    frames(2);
    EXPECT_EQ(alertText(), "You're signed in. Welcome to the games!");
    // Longer than the two seconds of the message plus the half-second hide, so the panel is really
    // gone before it is shown again.
    seconds(3.0f);
    login().Show(0.0f);
    seconds(1.0f);
    logIn();
    frames(2);
    EXPECT_EQ(alertText(), "Welcome back! You're signed in.");
}

TEST_F(LoginPanelTest, AReplyWithoutARecordClosesThePanelAndStartsOffline) {
    answer("/user/session", "", 500);
    // The responder does not look at the request, so whichever address is asked gets the same
    // failed connection: status 0, an empty body and an error text.
    web->setResponder([](const engine::WebRequest&) {
        return testing_support::FakeWebClient::Answer{0, "", "Could not resolve host"};
    });
    logIn();
    frames(2);
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Error);
    EXPECT_EQ(alertText(), "We couldn't connect. Let's play offline!");
    seconds(3.0f);
    EXPECT_FALSE(shown(login().object()));
    EXPECT_TRUE(BixApp::isInitialized());
    EXPECT_FALSE(BixApp::internetAvailable);
    // The offline path skips the trophy request that follows a success and starts the platform
    // directly, with internetAvailable set to false.
    EXPECT_FALSE(sentTo("/game/trophies"));
}

TEST_F(LoginPanelTest, ARefusalLeavesThePanelUpWithItsFieldsForAnotherTry) {
    answer("/user/session", R"({"s":203,"m":"ERROR_203"})");
    logIn();
    frames(2);
    EXPECT_EQ(alertText(), "Please check your user name and password.");
    // The same three seconds that close the panel after a success or a lost connection. Here they
    // must take away the alert alone and leave the panel, the name and a pressable button.
    seconds(3.0f);
    EXPECT_TRUE(login().IsShown());
    EXPECT_FALSE(shown(alert().object()));
    EXPECT_EQ(login().userNameField->text(), "Ana");
    EXPECT_TRUE(login().loginButton->isInteractable());
    EXPECT_FALSE(BixApp::isInitialized());
}

// A key without a translation is shown between exclamation marks, so a gap in the sheet can be
// seen on the screen instead of leaving an empty alert.
TEST_F(LoginPanelTest, AServerMessageMissingFromTheSheetShowsAsItsKey) {
    answer("/user/session", R"({"s":299,"m":"ERROR_NOT_IN_ANY_SHEET"})");
    logIn();
    frames(2);
    EXPECT_EQ(alertText(), "!ERROR_NOT_IN_ANY_SHEET!");
}

class LoginDebugTest : public LoginPanelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoginDebugTest, ARefusalIsLoggedOnlyInDebugMode) {
    // Set before the log-in, because the flag has to be in place when the refusal arrives.
    BixApp::Instance()->debug = GetParam();
    answer("/user/session", R"({"s":201,"m":"ERROR_201"})");
    logIn();
    frames(2);
    // The message is matched as it stands, spelling included, so correcting the text in the panel
    // means changing it here too.
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Unsuccesfull login: ERROR_201"), GetParam() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Debug, LoginDebugTest, ::testing::Bool(),
                         [](const auto& param) { return std::string(param.param ? "On" : "Off"); });

struct LeaveCase {
    const char* name;
    // A pointer to the method that leaves the panel, so one test body can drive all three links.
    void (Vorsa::Framework::UI::LoginPanel::*leave)();
    // A function instead of a panel pointer, because the parameters are created before any
    // fixture, when there is no UI root to take a panel from.
    std::function<Vorsa::Framework::UI::PanelBase*(panels_testing::BixAppUI&)> next;
    // The screen is for grown-ups: the log-in panel stays until the parental gate is passed.
    bool throughGate{false};
};

class LeaveLoginTest : public LoginPanelTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveLoginTest, HidesAndShowsTheNextScreenHalfASecondLaterStartingNothing) {
    (login().*GetParam().leave)();
    // With the gate in between, a whole second must pass without the panel leaving, twice what a
    // direct link needs to bring up the next screen. The timing checks below therefore start from
    // the right answer, not from the press.
    if (GetParam().throughGate) {
        seconds(1.0f);
        EXPECT_TRUE(login().panelLogin->activeSelf());
        EXPECT_TRUE(login().IsShown());
        ASSERT_TRUE(panels_testing::AnswerGate(*ui));
    }
    Vorsa::Framework::UI::PanelBase* next = GetParam().next(*ui);
    // The inner panel goes at once, while the object around it still needs its hide animation.
    EXPECT_FALSE(login().panelLogin->activeSelf());
    // The next screen is due half a second later: not yet at 0.45 seconds, but up at 0.45 + 0.1 =
    // 0.55.
    seconds(0.45f);
    EXPECT_FALSE(next->IsShown());
    seconds(0.1f);
    EXPECT_TRUE(next->IsShown());
    seconds(1.0f);
    EXPECT_FALSE(shown(login().object()));
    // Close starts the platform once the panel is hidden, but leaving for another screen must not,
    // because the player is still on the way to signing in.
    EXPECT_FALSE(BixApp::isInitialized());
    EXPECT_FALSE(sentTo("/game/trophies"));
}

INSTANTIATE_TEST_SUITE_P(
    Links, LeaveLoginTest,
    ::testing::Values(LeaveCase{"RecoverPassword", &Vorsa::Framework::UI::LoginPanel::RecoverPassword,
                                [](panels_testing::BixAppUI& root) { return root.resetPasswordPanel.get(); }},
                      LeaveCase{"Register", &Vorsa::Framework::UI::LoginPanel::Register,
                                [](panels_testing::BixAppUI& root) { return root.registerPanel.get(); }},
                      LeaveCase{"DeleteUser", &Vorsa::Framework::UI::LoginPanel::DeleteUser,
                                [](panels_testing::BixAppUI& root) { return root.deleteUserPanel.get(); },
                                true}),
    [](const auto& param) { return std::string(param.param.name); });

// The platform must not be up right after Close, and must be at 0.6 seconds, just past the
// half-second hide. A start made directly in Close would fail the first check.
TEST_F(LoginPanelTest, CloseStartsThePlatformOfflineOnceHidden) {
    login().Close();
    EXPECT_FALSE(BixApp::isInitialized());
    seconds(0.6f);
    EXPECT_TRUE(BixApp::isInitialized());
    EXPECT_FALSE(login().panelLogin->activeSelf());
}

// ---- what a child can type ----

struct CapCase {
    const char* name;
    std::string typed;
    std::string kept;
};

class LoginFieldCapTest : public LoginPanelTest, public ::testing::WithParamInterface<CapCase> {};

// Typed in instead of set, since the cap is about what can be entered. Both fields are checked
// because each needs its own limit.
TEST_P(LoginFieldCapTest, KeepsAtMostSixtyFourWholeCharacters) {
    typeInto(*login().userNameField.get(), GetParam().typed);
    EXPECT_EQ(login().userNameField->text(), GetParam().kept);
    typeInto(*login().passwordField.get(), GetParam().typed);
    EXPECT_EQ(login().passwordField->text(), GetParam().kept);
}

// Counts pieces, not characters: a piece may hold several characters, and each of those may take
// several bytes.
std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// In the last case a piece is two characters, so 40 pieces are 80 characters and 32 are the 64
// that stay. Those take 32 * 6 = 192 bytes in UTF-8; a limit of 64 bytes would stop after ten
// pieces, one ñ and half an emoji.
INSTANTIATE_TEST_SUITE_P(
    Typing, LoginFieldCapTest,
    ::testing::Values(CapCase{"Short", "Ana", "Ana"}, CapCase{"SixtyFour", repeat("a", 64), repeat("a", 64)},
                      CapCase{"Seventy", repeat("a", 70), repeat("a", 64)},
                      CapCase{"AccentsAndEmojiStayWhole", repeat("ñ😀", 40), repeat("ñ😀", 32)}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
