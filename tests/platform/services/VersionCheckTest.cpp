// The version check: what the answers make of start-up (go on, or stop at the version panel with
// this system's store link), the lines it writes, and what its callback gets when the request fails.
#include "platform/ui/VersionUpdatePanel.h"
#include "tests/platform/services/RecommendationsFixture.h"

namespace {

using engine::LogLevel;
using engine::RuntimePlatform;
using platform_testing::BixApp;
using platform_testing::RecommendationsScene;
using testing_support::FakeWebClient;
using Vorsa::Framework::UI::VersionUpdatePanel;

// Two entries with a different link for each store and entry, so the link that ends up in the
// panel tells both which entry and which store was chosen. The higher version comes first in the
// list.
constexpr const char* kTwoVersions =
    R"({"s":0,"m":"Hay version nueva","version":[)"
    R"({"appstore":"https://apps.example.com/1","ios_version":"2.0","googleplay":"https://play.example.com/1",)"
    R"("android_version":"2.0","windows_store":"https://win.example.com/1","windows_version":"2.0"},)"
    R"({"appstore":"https://apps.example.com/2","ios_version":"1.9","googleplay":"https://play.example.com/2",)"
    R"("android_version":"1.9","windows_store":"https://win.example.com/2","windows_version":"1.9"}]})";

// As in the trophies rows, status and body count only when transportError is empty. The platform
// decides which store link a reply with versions should lead to.
struct VersionCase {
    std::string name;
    RuntimePlatform platform;
    long status;
    std::string body;
    std::string transportError;
    std::string storeLink;  // empty: start-up goes on
    std::string line;       // a debug line the answer writes
};

// Names the row in failure messages.
std::ostream& operator<<(std::ostream& out, const VersionCase& c) {
    return out << c.name;
}

class VersionCheckTest : public RecommendationsScene, public ::testing::WithParamInterface<VersionCase> {
  protected:
    // Puts the shared data directory inside the test's own data directory and sets the version
    // that the requests report. The panel is linked to the interface and stepped one frame before
    // any answer arrives.
    VersionCheckTest() {
        world.settings().set("platform.sharedDataDir", (data.path() / "shared").string());
        world.device().appVersion = "1.0.3";
        engine::SceneObject* object = world.createObject("VersionPanel", &ui->object());
        panel = &object->addComponent<VersionUpdatePanel>();
        ui->versionUpdatePanel = panel->ref<VersionUpdatePanel>();
        world.step(0.1f);
    }
    // Start-up goes on with StartUpdated, whose first step tests the connection.
    bool startUpWentOn() {
        // The address comes from the same setting that start-up uses and is compared whole. Every
        // request sent so far is searched, so a connection test sent earlier in the same test
        // would count as well.
        const std::string testAddress = world.settings().get("platform.connectionTestUrl").value_or("");
        for (const auto& request : web->sent()) {
            if (request->url() == testAddress) {
                return true;
            }
        }
        return false;
    }
    // Returns a count and not a flag, so tests can demand exactly one request or none.
    std::size_t versionRequests() const {
        std::size_t n = 0;
        for (const auto& request : web->sent()) {
            n += request->url().ends_with("/game/validate_version") ? 1 : 0;
        }
        return n;
    }

    VersionUpdatePanel* panel{nullptr};
};

TEST_P(VersionCheckTest, TheAnswerLetsStartUpGoOnOrStopsItAtTheStoreLink) {
    const VersionCase& c = GetParam();
    // Has to be set before the check starts, because the request names the system and the answer's
    // link is chosen by it.
    world.device().platform = c.platform;
    // The delegate is called directly, as if the connection had just been tested. Going through
    // the real test would already send a request to the address that startUpWentOn looks for.
    app->CheckVersionInternetConnectionOKDelegate();
    ASSERT_EQ(versionRequests(), 1u);
    EXPECT_TRUE(ui->accessIcon->activeSelf());
    // Kept before the reply is given, because a start-up that goes on sends its connection test
    // and last() would then return that one.
    auto request = web->last();
    if (c.transportError.empty()) {
        FakeWebClient::succeed(*request, c.body, c.status);
    } else {
        FakeWebClient::fail(*request, c.transportError);
    }
    world.step(0.1f);

    EXPECT_FALSE(ui->accessIcon->activeSelf());
    // An empty storeLink in the row stands for going on. The two checks are opposites: start-up
    // either moves on or stops at the panel, never both.
    EXPECT_EQ(startUpWentOn(), c.storeLink.empty());
    EXPECT_EQ(panel->object().activeSelf(), !c.storeLink.empty());
    EXPECT_EQ(panel->Link(), c.storeLink);
    EXPECT_TRUE(log.contains(c.line)) << c.line;
    // False in every row: even when start-up goes on, it has only reached its connection test
    // after this one frame.
    EXPECT_FALSE(BixApp::isInitialized());
}

// Of these answers, only a readable list with entries and status 200 stops start-up. The 500 reply
// carries the same two versions and is ignored, and unreadable or empty bodies and a lost
// connection let the player go on as well. The first entry supplies the link on all three systems.
INSTANTIATE_TEST_SUITE_P(
    Answers, VersionCheckTest,
    ::testing::Values(
        VersionCase{"NoNewVersion", RuntimePlatform::Android, 200, R"({"s":0,"m":"No hay version nueva"})",
                    "", "", "version updated"},
        VersionCase{"EmptyVersionList", RuntimePlatform::Android, 200, R"({"s":0,"m":"","version":[]})", "",
                    "", "Skipping check version, start login"},
        VersionCase{"TwoEntriesOnAndroid", RuntimePlatform::Android, 200, kTwoVersions, "",
                    "https://play.example.com/1", "new version found"},
        VersionCase{"TwoEntriesOnAnIphone", RuntimePlatform::IPhone, 200, kTwoVersions, "",
                    "https://apps.example.com/1", "new version found"},
        VersionCase{"TwoEntriesOnWindows", RuntimePlatform::Windows, 200, kTwoVersions, "",
                    "https://win.example.com/1", "new version found"},
        VersionCase{"NotJson", RuntimePlatform::Android, 200, "<html>Service Unavailable</html>", "", "",
                    "Error deserializing data"},
        VersionCase{"EmptyBody", RuntimePlatform::Android, 200, "", "", "", "Error deserializing data"},
        VersionCase{"ErrorStatusWithVersions", RuntimePlatform::Android, 500, kTwoVersions, "", "",
                    "Error request version update"},
        VersionCase{"NoConnection", RuntimePlatform::Android, 0, "", "Could not resolve host", "",
                    "Error request version update"}),
    [](const auto& param) { return param.param.name; });

// The other branch of the connection test: with no connection the version check is skipped
// entirely and start-up moves to its next step.
TEST_F(VersionCheckTest, WithoutAConnectionNoVersionRequestIsSentAndStartUpGoesOn) {
    app->CheckVersionInternetConnectionFailedDelegate();
    world.step(0.1f);
    EXPECT_EQ(versionRequests(), 0u);
    EXPECT_TRUE(startUpWentOn());
}

// The callback is called even when the request fails, so a caller waiting for it is not left
// hanging. The answer it gets is a default one, with s 0 and no version list; s alone does not
// mark the failure, since the normal reply that reports no new version has s 0 too.
TEST_F(VersionCheckTest, AFailedCheckGivesTheCallbackAnEmptyAnswerThatAWaitingTaskSees) {
    std::optional<BixApp::GameVersionUpdateData> answer;
    // The handle stays running while the request is open and is finished once the callback has
    // been called. The callback writes to a local variable by reference, so the task has to end
    // before the test does.
    engine::TaskHandle check =
        app->GameVersionUpdate([&](BixApp::GameVersionUpdateData received) { answer = std::move(received); });
    EXPECT_TRUE(check.running());
    FakeWebClient::fail(*web->last());
    world.step(0.1f);
    EXPECT_TRUE(check.finished());
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->version);
    EXPECT_EQ(answer->s, 0);
}

// No reply is given and no frame is stepped, so the line must be written as the request is sent.
// The three values are the ones that go out in the request's so, game_id and version fields.
TEST_F(VersionCheckTest, TheDebugLineNamesTheSystemTheGameAndTheVersion) {
    app->CheckVersionInternetConnectionOKDelegate();
    EXPECT_TRUE(log.contains("Sending: ----> OS: android, GameID: 12, version: 1.0.3"));
}

}  // namespace
