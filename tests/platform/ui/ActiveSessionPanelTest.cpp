// The active-session panel: the offered account read from the platform app, and the four outcomes
// of confirming or denying it with and without a connection.
#include "engine/ui/CanvasGroup.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixComunications.h"
#include "platform/services/BixAppPluginBridge.h"
#include "tests/platform/ui/PanelsFixture.h"

namespace {

using panels_testing::PanelsTest;
using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::Managers::BixAppPluginBridge;

// Common ground for the tests below: offer() puts an account before the player, connection()
// decides how the connection test ends, and locked() reads whether the panel takes touches. Call
// connection() before answering, because the answer is what starts the test.
class ActiveSessionPanelTest : public PanelsTest {
  protected:
    Vorsa::Framework::UI::ActiveSessionPanel& session() { return *ui->activeSessionPanel.get(); }
    // The text has to be in the bridge before Show(), since the panel takes the account from
    // there; the second of frames then lets it come up.
    void offer(const std::string& text) {
        BixAppPluginBridge::SetLoggedUserInfo(text);
        session().Show(0.0f);
        seconds(1.0f);
    }
    void offerAna() {
        // This id is the "42" expected in the outcome table, which tells a confirmed player from
        // the default one, whose id is "0".
        BixApp::LoggedUserData account(BixApp::PlayerData("42", "Ana"), "2019-03-07 09:05:00");
        offer(Vorsa::Framework::Utils::VorsaSerialization::ToJson(account));
    }
    // Answers the connection test only; requests to the web service stay running.
    void connection(bool up) {
        // The flag is captured by value because the responder is called in later frames, after
        // this method has returned.
        web->setResponder(
            [up](const engine::WebRequest& request) -> std::optional<testing_support::FakeWebClient::Answer> {
                if (request.url().find(Vorsa::Framework::Managers::BixComunications::kBasePath) !=
                    std::string::npos) {
                    return std::nullopt;
                }
                return up ? testing_support::FakeWebClient::Answer{200, "<html></html>", {}}
                          : testing_support::FakeWebClient::Answer{0, "", "Could not resolve host"};
            });
    }
    bool locked() { return !session().object().getComponent<engine::ui::CanvasGroup>()->interactable(); }
};

TEST_F(ActiveSessionPanelTest, ShowsTheSignedInAccountsName) {
    offerAna();
    EXPECT_EQ(session().userNameLabel->text(), "Ana");
    EXPECT_TRUE(session().PanelActiveSession->activeSelf());
    EXPECT_FALSE(locked());
}

class UnreadableAccountTest : public ActiveSessionPanelTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableAccountTest, ShowsNoNameAndOffersTheDefaultPlayer) {
    offer(GetParam());
    EXPECT_EQ(session().userNameLabel->text(), "");
    // A whole second of frames has passed, so a count of exactly one also fails if the panel
    // repeats the warning on later frames.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "the signed-in account cannot be read"), 1);
    connection(false);
    session().ConfirmUser();
    seconds(2.0f);
    EXPECT_EQ(BixApp::playerData().id, "0");
    EXPECT_TRUE(BixApp::isInitialized());
    // Stops the test when there is no session, because the next line reads into the optional.
    ASSERT_TRUE(BixApp::currentGameSesion.has_value());
    EXPECT_EQ(BixApp::currentGameSesion->player_id, "0");
}

INSTANTIATE_TEST_SUITE_P(Texts, UnreadableAccountTest,
                         ::testing::Values("{not json", R"({"playerData":{"id":5,"username":"Ana"}})",
                                           R"({"playerData":{"id":"","username":"Ana"}})"));

TEST_F(ActiveSessionPanelTest, AnAnswerLocksThePanelUntilTheConnectionTestEnds) {
    offerAna();
    session().ConfirmUser();
    // No frame runs between the answer and this check, so the lock has to be set inside
    // ConfirmUser() itself.
    EXPECT_TRUE(locked());
}

// One answer paired with one connection state. The player follows the answer alone and the offline
// start follows the connection alone, while trophies need a confirmation with a connection and the
// log-in panel needs a denial with one.
struct OutcomeCase {
    const char* name;
    bool confirm;
    bool connected;
    std::string player;  // the current player afterwards
    bool initialized;    // the platform starts offline
    bool trophies;       // the trophy request starts
    bool login;          // the log-in panel shows
};

class ActiveSessionOutcomeTest : public ActiveSessionPanelTest,
                                 public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ActiveSessionOutcomeTest, HandsOverAsTheAnswerAndConnectionSay) {
    const OutcomeCase& c = GetParam();
    offerAna();
    connection(c.connected);
    c.confirm ? session().ConfirmUser() : session().DenyUser();
    seconds(2.0f);
    EXPECT_FALSE(shown(session().object()));
    EXPECT_EQ(BixApp::playerData().id, c.player);
    EXPECT_EQ(BixApp::internetAvailable, c.connected);
    EXPECT_EQ(BixApp::isInitialized(), c.initialized);
    EXPECT_EQ(sentTo("/game/trophies"), c.trophies);
    EXPECT_EQ(ui->loginPanel->IsShown(), c.login);
    EXPECT_EQ(ui->loginPanel->panelLogin->activeSelf(), c.login);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ActiveSessionOutcomeTest,
    ::testing::Values(OutcomeCase{"ConfirmedOnline", true, true, "42", false, true, false},
                      OutcomeCase{"ConfirmedOffline", true, false, "42", true, false, false},
                      OutcomeCase{"DeniedOnline", false, true, "0", false, false, true},
                      OutcomeCase{"DeniedOffline", false, false, "0", true, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ActiveSessionPanelTest, DenyingOnlineShowsTheLogInPanelOnlyOnceThisOneHasShrunk) {
    offerAna();
    connection(true);
    session().DenyUser();
    // Two frames let the connection answer arrive and the hide begin, but are too few for the
    // panel to finish shrinking.
    frames(2);
    ASSERT_FALSE(session().IsShown());
    // IsShown() drops as soon as the hide begins, while shown() still sees the object on screen;
    // the log-in panel has to wait for the object to go.
    EXPECT_TRUE(shown(session().object()));
    EXPECT_FALSE(shown(ui->loginPanel->object()));
    seconds(0.5f);
    EXPECT_FALSE(shown(session().object()));
    EXPECT_TRUE(shown(ui->loginPanel->object()));
    seconds(1.0f / 32.0f);
    EXPECT_TRUE(ui->loginPanel->IsShown());
}

}  // namespace
