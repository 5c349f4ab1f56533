// Saving and loading the game's text: the device copy for the default player and offline, the
// newer-copy rule against the service copy online, and the lines written on the overlay.
#include "platform/core/BixSaveCache.h"
#include "tests/platform/core/PlatformTestFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestHttpServer.h"

namespace {

using platform_testing::BixApp;
using platform_testing::BixDebug;
using platform_testing::PlatformTest;
using testing_support::FakeWebClient;
using Vorsa::Framework::Managers::BixSaveCache;

// Each test first writes the device file it needs, then initialises, loads and, when online,
// settles the pending request through the fake web client. Deliveries gather in a vector, so a
// comparison checks both what arrived and how many times.
class GameDataTest : public PlatformTest {
  protected:
    // Initialises for a player and records every delivery of the load.
    void initialise(const std::string& playerId, bool online, bool debug = true) {
        placeOverlay();
        // The id "0" stands for the default player, so SetPlayerData is skipped and the fixture's
        // starting player stays current. Any other player has to be set before Initialize runs.
        if (playerId != "0") {
            BixApp::SetPlayerData(BixApp::PlayerData(playerId, "Ana"));
        }
        BixApp& app = placeApp(debug, 12);
        // The claim and report of initialisation are not what these tests look at.
        web->setResponder([](const engine::WebRequest& request) -> std::optional<FakeWebClient::Answer> {
            // Giving no answer leaves a load request pending, so a test can settle it with succeed
            // or fail, or let time run out. Other requests are answered here with "offline".
            if (request.url().find("/game/loadgame") != std::string::npos) {
                return std::nullopt;
            }
            return FakeWebClient::Answer{0, "", "offline"};
        });
        app.Initialize(online);
        world.step(0.1f);
    }
    void load() {
        BixApp::LoadGameData(
            [this](std::optional<std::string> text) { deliveries.push_back(std::move(text)); });
    }
    // Returns the earliest load request sent, or null when there is none. A test that loads twice
    // has to reach the second request some other way.
    std::shared_ptr<engine::WebRequest> loadRequest() {
        for (const auto& request : web->sent()) {
            if (request->url().find("/game/loadgame") != std::string::npos) {
                return request;
            }
        }
        return nullptr;
    }
    const std::vector<std::string>& overlay() { return BixDebug::Instance()->lines(); }
    // Compares the whole line, so a date or word that differs makes it a miss.
    bool overlayHas(const std::string& line) {
        return std::find(overlay().begin(), overlay().end(), line) != overlay().end();
    }

    // An entry without a value means the callback ran and got nothing, which differs from an empty
    // vector, where it has not run at all.
    std::vector<std::optional<std::string>> deliveries;
};

TEST_F(GameDataTest, TheDefaultPlayerGetsTheDeviceCopyWithoutARequestEvenOnline) {
    write("/gameSave_0.db", R"({"s":0,"m":"","game_data":"saved","date_end":"2019-03-07 09:00:00"})");
    initialise("0", /*online=*/true);
    load();
    // No frame is stepped after load(), so the device copy must be delivered inside the
    // LoadGameData call. The callback gets the inner game_data text, not the whole JSON record.
    EXPECT_EQ(deliveries, (std::vector<std::optional<std::string>>{"saved"}));
    EXPECT_FALSE(loadRequest());
    EXPECT_TRUE(overlayHas("Player is default"));
}

TEST_F(GameDataTest, WithNothingSavedTheCallbackGetsNone) {
    initialise("0", /*online=*/false);
    load();
    EXPECT_EQ(deliveries, (std::vector<std::optional<std::string>>{std::nullopt}));
}

TEST_F(GameDataTest, ALoggedPlayerOfflineGetsTheDeviceCopyAndTheLinesAreWrittenAlways) {
    write("/gameSave_42.db", R"({"s":0,"m":"","game_data":"mine","date_end":"2019-03-07 09:00:00"})");
    // Debug is off here, so the two lines expected below must be written whatever the mode, while
    // the one with the cached date must be absent.
    initialise("42", /*online=*/false, /*debug=*/false);
    load();
    EXPECT_EQ(deliveries, (std::vector<std::optional<std::string>>{"mine"}));
    EXPECT_TRUE(overlayHas("Player is not default"));
    EXPECT_TRUE(overlayHas("Internet not available"));
    EXPECT_FALSE(overlayHas("Cached game data found with date 2019-03-07 09:00:00"));  // debug only
}

struct NewerCopyCase {
    std::string deviceDate;  // "" for no device copy
    std::string serviceDate;
    std::string delivered;
    // Left empty when the case looks for no line.
    std::string line;          // written in debug mode
    bool deviceFileIsService;  // the service copy was written to the device
};

class NewerCopy : public GameDataTest, public ::testing::WithParamInterface<NewerCopyCase> {};

TEST_P(NewerCopy, OnlineTheNewerCopyWinsAndEqualDatesGoToTheService) {
    const NewerCopyCase& c = GetParam();
    // The raw strings stop just after the opening quote of date_end and resume at its closing
    // quote, so the date is spliced in between. The text is built even for an empty deviceDate but
    // is then not written to disk.
    const std::string deviceText =
        R"({"s":0,"m":"","game_data":"device","date_end":")" + c.deviceDate + R"("})";
    if (!c.deviceDate.empty()) {
        write("/gameSave_42.db", deviceText);
    }
    initialise("42", /*online=*/true);
    load();
    EXPECT_TRUE(deliveries.empty());  // the answer comes frames later
    auto request = loadRequest();
    ASSERT_TRUE(request);
    // The form carries the current player's id and the game id 12 that initialise() gave to
    // placeApp.
    EXPECT_EQ(testing_support::TestHttpServer::decodeForm(request->body()),
              (engine::WebForm::Fields{{"player_id", "42"}, {"game_id", "12"}}));
    const std::string serviceText =
        R"({"s":1,"m":"ok","game_data":"service","date_end":")" + c.serviceDate + R"("})";
    // The answer is set first and the world stepped after it, so the delivery has had its frame by
    // the time it is checked.
    FakeWebClient::succeed(*request, serviceText);
    world.step(0.1f);

    EXPECT_EQ(deliveries, (std::vector<std::optional<std::string>>{c.delivered}));
    if (!c.line.empty()) {
        EXPECT_TRUE(overlayHas(c.line));
    }
    // A winning service copy replaces an existing device file byte for byte. With no device file,
    // the service text is still delivered but no file is created. When the device copy wins, its
    // file stays as it was.
    if (c.deviceFileIsService) {
        EXPECT_EQ(read("/gameSave_42.db"), serviceText);
    } else if (c.deviceDate.empty()) {
        EXPECT_FALSE(exists("/gameSave_42.db"));
    } else {
        EXPECT_EQ(read("/gameSave_42.db"), deviceText);
    }
}

// One second decides the winner: 09:00:01 on the device beats 09:00:00 from the service, 08:59:59
// loses to it, and a tie goes to the service. A date that can't be read counts as 1-01-01
// 00:00:00, so "garbage" loses to a real date on either side.
INSTANTIATE_TEST_SUITE_P(Dates, NewerCopy,
                         ::testing::Values(NewerCopyCase{"2019-03-07 09:00:00", "2019-03-07 09:00:00",
                                                         "service", "Server version is newer", true},
                                           NewerCopyCase{"2019-03-07 09:00:01", "2019-03-07 09:00:00",
                                                         "device", "Cached version is newer", false},
                                           NewerCopyCase{"2019-03-07 08:59:59", "2019-03-07 09:00:00",
                                                         "service", "Server version is newer", true},
                                           NewerCopyCase{"2019-03-07 09:00:00", "garbage", "device",
                                                         "Server data date: 1-01-01 00:00:00", false},
                                           NewerCopyCase{"garbage", "2019-03-07 09:00:00", "service",
                                                         "Cached session date: 1-01-01 00:00:00", true},
                                           NewerCopyCase{"", "2019-03-07 09:00:00", "service", "", false}),
                         [](const auto& testCase) {
                             // Both dates go into the name because several cases share one of
                             // them, and googletest needs distinct names within a suite.
                             return "Device" + testing_support::DigitsName(testCase.param.deviceDate) +
                                    "_Service" + testing_support::DigitsName(testCase.param.serviceDate);
                         });

TEST_F(GameDataTest, AFailedOrUnreadableAnswerDeliversTheDeviceCopyOnce) {
    write("/gameSave_42.db", R"({"s":0,"m":"","game_data":"device","date_end":"2019-03-07 09:00:00"})");
    initialise("42", /*online=*/true);
    load();
    FakeWebClient::fail(*loadRequest());
    load();
    world.step(0.1f);
    // The second request is taken with last(), since loadRequest() would find the first one again.
    auto second = web->last();
    // The request itself succeeds here and it is the body that can't be parsed, so this takes a
    // different path from the failed request above.
    FakeWebClient::succeed(*second, "<html>not json</html>");
    world.step(0.1f);
    EXPECT_EQ(deliveries, (std::vector<std::optional<std::string>>{"device", "device"}));
    EXPECT_TRUE(overlayHas("Cached game data found with date 2019-03-07 09:00:00"));
}

TEST_F(GameDataTest, ALoadThatTimesOutDeliversTheDeviceCopy) {
    initialise("42", /*online=*/true);
    load();
    // Steps one second at a time and stops at the first delivery, so the time-out has to come
    // within seven seconds of world time. No file was written for player 42, which is why the
    // device copy delivered is none.
    for (int frame = 0; frame < 7 && deliveries.empty(); ++frame) {
        world.step(1.0f);
    }
    EXPECT_EQ(deliveries, (std::vector<std::optional<std::string>>{std::nullopt}));
}

TEST_F(GameDataTest, ASaveFollowedByAPauseIsTheClosedSessionsData) {
    initialise("0", /*online=*/false);
    BixApp::SaveGameData(R"({"maxLevel":2})");
    // The file is already written before the pause. The game's JSON is kept as an escaped string,
    // not as a nested object, and date_end comes from the fixture's clock.
    EXPECT_EQ(read("/gameSave_0.db"),
              R"({"s":0,"m":"","game_data":"{\"maxLevel\":2}","date_end":"2019-03-07 09:05:00"})");
    world.setPaused(true);
    const auto sessions = read("/sessionsCache_0.db");
    ASSERT_TRUE(sessions);
    // Only the game_data part is searched for, because the session record holds other fields too.
    EXPECT_NE(sessions->find(R"("game_data":"{\"maxLevel\":2}")"), std::string::npos);
}

TEST_F(GameDataTest, ToGameDataCarriesTheSessionsDataAndEndDate) {
    BixApp::GameSessionData session;
    session.game_data = "x";
    session.date_end = "2019-03-07 09:35:00";
    const BixApp::GameData save = session.ToGameData();
    // The s and m values are 0 and empty, the same as in the device files the tests above write.
    EXPECT_EQ(save.s, 0);
    EXPECT_EQ(save.m, "");
    EXPECT_EQ(save.game_data, "x");
    EXPECT_EQ(save.date_end, "2019-03-07 09:35:00");
}

}  // namespace
