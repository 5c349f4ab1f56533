// The platform manager's start-up sequence against the in-process fake web client: the version
// label, the wait for the splash, and the branches after it (no connection, a signed-in account on
// the platform, the log-in panel online), each ending in a panel or in the offline start.
#include "engine/ui/Text.h"
#include "platform/core/PlatformSettings.h"
#include "platform/services/BixAppPluginBridge.h"
#include "platform/ui/ActiveSessionPanel.h"
#include "platform/ui/BixAppSplash.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/LoginPanel.h"
#include "platform/ui/VersionUpdatePanel.h"
#include "tests/platform/core/PlatformTestFixture.h"

#include <algorithm>

namespace {

using platform_testing::BixApp;
using platform_testing::BixDebug;
using platform_testing::PlatformTest;
using testing_support::FakeWebClient;
using Vorsa::Framework::Managers::BixAppPluginBridge;
using Vorsa::Framework::Managers::PlatformSettings;
namespace UI = Vorsa::Framework::UI;

// A fake web client stands in for the network while the start-up runs frame by frame, and the
// cases check where it comes to rest. The fixture builds the panel tree, a responder set before
// the first frame decides what each request gets, and the world is then stepped until a panel is
// active or initialisation is reported. Together the cases trace one path: a connection test, the
// version check, the signed-in account, then a second connection test before the log-in panel or
// the offline start. The number of requests sent therefore shows how far a run got.
const std::string kConnectionTest = PlatformSettings::kConnectionTestUrlDefault;

class BixAppStartUpTest : public PlatformTest {
  protected:
    BixAppStartUpTest() {
        // Keeps the shared data directory under the test's own data path, so shared data from
        // elsewhere cannot steer the account branch.
        world.settings().set(PlatformSettings::kSharedDataDir, (data.path() / "shared").string());
        engine::SceneObject* rootObject = world.createObject("BixAppUI");
        root = &rootObject->addComponent<UI::BixAppUI>();
        engine::SceneObject* login = world.createObject("loginPanel", rootObject);
        root->loginPanel = login->addComponent<UI::LoginPanel>().ref<UI::LoginPanel>();
        auto& label = world.createObject("versionLabel", login)->addComponent<engine::ui::Text>();
        root->loginPanel->versionLabel = label.ref<engine::ui::Text>();
        engine::SceneObject* version = world.createObject("versionUpdatePanel", rootObject);
        root->versionUpdatePanel =
            version->addComponent<UI::VersionUpdatePanel>().ref<UI::VersionUpdatePanel>();
        engine::SceneObject* active = world.createObject("activeSessionPanel", rootObject);
        root->activeSessionPanel =
            active->addComponent<UI::ActiveSessionPanel>().ref<UI::ActiveSessionPanel>();
    }

    // The manager of the start scene, which runs the start-up from its first frame.
    BixApp& placeStartingApp() {
        // wrote() dereferences this pointer, so it may be used only in cases that place their
        // manager through this method.
        overlay = &placeOverlay();
        BixApp& app = placeApp(/*debug=*/true);
        // Has to be set before the first step, since the start-up is decided when the manager
        // starts. A manager that leaves the flag alone sends nothing.
        app.startUpOnStart = true;
        return app;
    }
    // Answers the connection test as given and the version check with a text (none: never).
    void answerConnectionTest(bool connected, const std::optional<std::string>& version =
                                                  R"({"s":200,"m":"No hay version nueva"})") {
        // The lambda copies its arguments because the web client calls it later, when this method
        // has returned. Returning no answer leaves a request pending until its time limit ends it;
        // status 0 with an error text stands for a request that got no HTTP response.
        web->setResponder(
            [connected, version](const engine::WebRequest& request) -> std::optional<FakeWebClient::Answer> {
                // Any URL other than the connection test's counts as the version check, so a new
                // kind of request in the start-up would get the version text as well.
                if (request.url() == kConnectionTest) {
                    return connected ? FakeWebClient::Answer{200, "<html></html>", ""}
                                     : FakeWebClient::Answer{0, "", "Could not resolve host"};
                }
                if (!version) {
                    return std::nullopt;
                }
                return FakeWebClient::Answer{200, *version, ""};
            });
    }
    // Counts requests as soon as they are sent, so pending and failed ones are included.
    int connectionTests() {
        int count = 0;
        for (const auto& request : web->sent()) {
            count += request->url() == kConnectionTest ? 1 : 0;
        }
        return count;
    }
    bool shown(const engine::Ref<UI::LoginPanel>& panel) const { return panel->object().activeSelf(); }
    bool shown(const engine::Ref<UI::ActiveSessionPanel>& panel) const {
        return panel->object().activeSelf();
    }

    // Compares whole lines, so an expected text must match the overlay's line exactly, colour
    // markup included.
    bool wrote(const std::string& line) const {
        const auto& lines = overlay->lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    UI::BixAppUI* root{nullptr};
    BixDebug* overlay{nullptr};
};

TEST_F(BixAppStartUpTest, WithoutAConnectionItStartsOfflineAtOnce) {
    answerConnectionTest(false);
    BixApp& app = placeStartingApp();
    ASSERT_TRUE(stepUntil([] { return BixApp::isInitialized(); }));
    EXPECT_FALSE(BixApp::internetAvailable);
    EXPECT_EQ(root->loginPanel->versionLabel->text(), "v3.1");
    // The total and the number of connection tests are both 2, which leaves none for a version
    // check: after a failed first test the start-up skips it and goes on to the second test.
    EXPECT_EQ(web->sent().size(), 2u) << "two connection tests and no version request";
    EXPECT_EQ(connectionTests(), 2);
    EXPECT_FALSE(shown(root->loginPanel));
    EXPECT_TRUE(BixApp::currentGameSesion.has_value()) << "a session is open";
    EXPECT_TRUE(wrote("No Internet available, initialized in offline mode"));
    EXPECT_FALSE(app.isDestroyed());
}

TEST_F(BixAppStartUpTest, AServiceThatTakesConnectionsAndNeverAnswersStartsOfflineWithinFifteenSeconds) {
    // Gives no answer to any request, so each one can end only through its own time limit.
    web->setResponder([](const engine::WebRequest&) { return std::optional<FakeWebClient::Answer>(); });
    placeStartingApp();
    constexpr float kFrameTime = 1.0f / 30.0f;
    // The frame limit is 15 seconds divided by 1/30, about 450 frames, which has to cover two time
    // limits in a row, as the second test begins after the first has been given up.
    ASSERT_TRUE(
        stepUntil([] { return BixApp::isInitialized(); }, kFrameTime, static_cast<int>(15.0f / kFrameTime)));
    EXPECT_FALSE(BixApp::internetAvailable);
    EXPECT_TRUE(web->running().empty()) << "every test was ended by its time limit";
    EXPECT_GE(web->cancelCount(), 2) << "both connection tests were aborted";
}

TEST_F(BixAppStartUpTest, OnlineWithoutASignedInAccountItShowsTheLogInPanel) {
    answerConnectionTest(true);
    placeStartingApp();
    ASSERT_TRUE(stepUntil([this] { return shown(root->loginPanel); }));
    EXPECT_TRUE(BixApp::internetAvailable);
    EXPECT_FALSE(BixApp::isInitialized()) << "the log-in flow initialises";
    EXPECT_FALSE(shown(root->activeSessionPanel));
    EXPECT_TRUE(wrote("Internet available, initialized in online mode"));
}

TEST_F(BixAppStartUpTest, ANewerPublishedVersionStopsAtTheVersionPanel) {
    // Each store has its own link, so the later check on the link also proves that the Google Play
    // entry was picked and not merely the first one.
    answerConnectionTest(
        true,
        R"({"s":200,"m":"","version":[{"appstore":"a","ios_version":"2","googleplay":"https://play.example/sumas",)"
        R"("android_version":"2","windows_store":"w","windows_version":"2"}]})");
    placeStartingApp();
    ASSERT_TRUE(stepUntil([this] { return root->versionUpdatePanel->object().activeSelf(); }));
    // Another 200 frames of 1/64 second, about 3.1 seconds, give a wrongly continued start-up time
    // to open the log-in panel or send its second connection test.
    for (int frame = 0; frame < 200; ++frame) {
        world.step(1.0f / 64.0f);
    }
    EXPECT_EQ(root->versionUpdatePanel->Link(), "https://play.example/sumas");
    EXPECT_FALSE(shown(root->loginPanel));
    EXPECT_FALSE(BixApp::isInitialized()) << "start-up ends at the version panel";
    EXPECT_EQ(connectionTests(), 1);
}

TEST_F(BixAppStartUpTest, AVersionCheckThatIsNeverAnsweredLetsThePlayerIn) {
    // Passing no version text overrides the default answer and leaves the version request pending.
    // The wait below allows 64 * 7 = 448 frames, seven seconds of game time, which is two more
    // than the request's limit.
    answerConnectionTest(true, std::nullopt);
    placeStartingApp();
    // The request's time limit is five seconds of game time; the log-in panel follows.
    ASSERT_TRUE(stepUntil([this] { return shown(root->loginPanel); }, 1.0f / 64.0f, 64 * 7));
    // The second test still runs after the abandoned version check, so a silent version service is
    // treated like one without news and not as a lost connection.
    EXPECT_EQ(connectionTests(), 2);
    EXPECT_EQ(web->cancelCount(), 1) << "the version request was abandoned";
}

TEST_F(BixAppStartUpTest, ASignedInAccountOnThePlatformIsOfferedFirst) {
    // The account is handed to the bridge before the manager is placed, so it is already there
    // when the start-up reaches that branch.
    BixAppPluginBridge::SetLoggedUserInfo(
        R"({"playerData":{"id":"42","username":"Ana","password":"","avatar":"","edad":"7","status":"1"},)"
        R"("date_lastLogin":"2019-03-07 09:00:00"})");
    answerConnectionTest(true);
    placeStartingApp();
    ASSERT_TRUE(stepUntil([this] { return shown(root->activeSessionPanel); }));
    EXPECT_FALSE(shown(root->loginPanel));
    EXPECT_FALSE(BixApp::isInitialized());
    EXPECT_EQ(connectionTests(), 1) << "no second test before the panel";
}

TEST_F(BixAppStartUpTest, NothingIsSentBeforeAQuarterSecondAndTheSplashHavePassed) {
    engine::SceneObject* splashObject = world.createObject("splash");
    splashObject->setActive(false);  // its animation does not run; the test ends it by hand
    UI::BixAppSplash& splash = splashObject->addComponent<UI::BixAppSplash>();
    // This is the one case that assigns a splash; the others leave the reference unset and their
    // start-up goes on without one.
    root->splashScreen = splash.ref<UI::BixAppSplash>();
    answerConnectionTest(false);
    placeStartingApp();
    // 200 frames of 1/64 second are about 3.1 seconds, far beyond the quarter second, so the
    // splash alone is what holds the request back here.
    for (int frame = 0; frame < 200; ++frame) {
        world.step(1.0f / 64.0f);
    }
    EXPECT_TRUE(web->sent().empty()) << "the splash is still playing";
    splash.donePlaying = true;
    world.step(1.0f / 64.0f);
    EXPECT_EQ(web->sent().size(), 1u) << "the connection test starts in the frame the splash ends";
    ASSERT_TRUE(stepUntil([] { return BixApp::isInitialized(); }));
}

TEST_F(BixAppStartUpTest, AManagerStartingAfterInitialisationOnlyFillsTheLabel) {
    answerConnectionTest(true);
    // Initialisation is state shared by the managers: this first one sets it, and the one placed
    // next finds it set although it never initialised anything itself.
    placeApp().Initialize(false);
    BixApp& late = placeStartingApp();
    world.step(1.0f / 64.0f);
    world.step(1.0f / 64.0f);
    EXPECT_EQ(root->loginPanel->versionLabel->text(), "v3.1");
    EXPECT_TRUE(web->sent().empty());
    // No running task means that the start-up has ended; the empty request list alone could also
    // mean that it was still waiting.
    EXPECT_EQ(late.runningTaskCount(), 0u);
}

TEST_F(BixAppStartUpTest, AManagerMadeOnDemandRunsNoStartUp) {
    answerConnectionTest(true);
    placeApp();
    // 100 frames of 1/64 second are about 1.6 seconds, enough for the quarter-second wait to pass
    // if a start-up were running.
    for (int frame = 0; frame < 100; ++frame) {
        world.step(1.0f / 64.0f);
    }
    EXPECT_TRUE(web->sent().empty());
    EXPECT_FALSE(BixApp::isInitialized());
}

}  // namespace
