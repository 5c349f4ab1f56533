// The whole offline path on a fresh data directory, against a real HTTP server on 127.0.0.1: the
// default player plays and pauses (the session is cached with the saved game), a player logs in
// (SetPlayerData, then Initialize claims the sessions and adopts the default save), and the report
// to the server empties the cache.
#include "engine/net/CurlWebClient.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixSaveCache.h"
#include "tests/platform/core/PlatformTestFixture.h"
#include "tests/support/TestHttpServer.h"

namespace {

using platform_testing::BixApp;
using platform_testing::PlatformTest;
using testing_support::TestHttpServer;
using Vorsa::Framework::Managers::BixSaveCache;
using Vorsa::Framework::Utils::VorsaSerialization;
using Reply = TestHttpServer::Reply;

class OfflinePathTest : public PlatformTest {
  protected:
    OfflinePathTest() {
        engine::WebClient::install(world, curl);
        world.settings().set("platform.developmentServer", server.origin());
        world.settings().set("platform.connectionTestUrl", server.origin() + "/");
        world.device().operatingSystem = "TestOS 13";
        server.setHandler([](const TestHttpServer::Request& request) {
            if (request.target == "/") {
                return Reply::answer(200, "<html>platform</html>");
            }
            if (request.target == "/wsmobile/v1/game/reportsessions") {
                return Reply::answer(200,
                                     R"({"s":1000,"m":"ok","processed":1,"noprocessed":0,"trophies":0})");
            }
            return Reply::answer(404, R"({"s":0,"m":"unknown"})");
        });
    }
    template <class Predicate>
    bool stepWithNetwork(Predicate holds, int limit = 3000) {
        for (int i = 0; i < limit && !holds(); ++i) {
            curl->waitForActivity(10);
            world.step(1.0f / 60.0f);
        }
        return holds();
    }

    TestHttpServer server;
    std::shared_ptr<engine::CurlWebClient> curl = std::make_shared<engine::CurlWebClient>();
};

TEST_F(OfflinePathTest, PlayOfflineThenLogInAndTheReportEmptiesTheCache) {
    placeOverlay();
    BixApp& app = placeApp(/*debug=*/true, /*gameId=*/12);

    // The default player plays offline and the app goes to the background.
    app.Initialize(false);
    BixApp::SetGameInfo(R"({"llamado":2,"nivel":1})");
    BixApp::SetGameInfo(R"({"llamado":3,"nivel":1,"estrellas":2})");
    BixApp::SaveGameData(R"({"maxLevel":1,"stars0":2})");
    now.minute = 20;
    world.setPaused(true);
    auto cached = VorsaSerialization::FromJson<BixApp::ReportSessionsData>(*read("/sessionsCache_0.db"));
    ASSERT_TRUE(cached.record());
    ASSERT_EQ(cached.record()->game_sessions.size(), 1u);
    EXPECT_EQ(cached.record()->game_sessions[0].game_data, R"({"maxLevel":1,"stars0":2})");
    world.setPaused(false);
    EXPECT_TRUE(server.requests().empty());  // the default player never reports

    // A log-in makes another player current and initialises again.
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    app.Initialize(true);
    EXPECT_FALSE(exists("/sessionsCache_0.db"));
    ASSERT_TRUE(BixSaveCache::gameSaveData());
    EXPECT_EQ(BixSaveCache::gameSaveData()->game_data, R"({"maxLevel":1,"stars0":2})");
    EXPECT_EQ(BixApp::currentGameSesion->player_id, "42");

    ASSERT_TRUE(stepWithNetwork([&] { return !exists("/sessionsCache_42.db"); }));
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].target, "/");
    EXPECT_EQ(received[1].target, "/wsmobile/v1/game/reportsessions");
    const auto fields = TestHttpServer::decodeForm(received[1].body);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].first, "game_sessions");
    auto report = VorsaSerialization::FromJson<BixApp::ReportSessionsData>(fields[0].second);
    ASSERT_TRUE(report.record());
    ASSERT_EQ(report.record()->game_sessions.size(), 1u);
    const BixApp::GameSessionData& sent = report.record()->game_sessions[0];
    EXPECT_EQ(sent.player_id, "42");
    EXPECT_EQ(sent.game_id, 12);
    EXPECT_EQ(sent.game_info.size(), 2u);
    EXPECT_EQ(sent.date_start, "2019-03-07 09:05:00");
    EXPECT_EQ(sent.date_end, "2019-03-07 09:20:00");
    EXPECT_EQ(sent.user_agent, "TestOS 13");
    EXPECT_TRUE(BixSaveCache::sessionsCache().game_sessions.empty());
}

}  // namespace
