// The platform manager: the default player, initialisation, game sessions opened and closed by
// initialisation, pause, resume and quit, the scene-loaded handler and the app-summary request.
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixSaveCache.h"
#include "tests/platform/core/PlatformTestFixture.h"
#include "tests/support/TestHttpServer.h"

namespace {

using engine::LogLevel;
using platform_testing::BixApp;
using platform_testing::BixDebug;
using platform_testing::PlatformTest;
using Vorsa::Framework::Managers::BixSaveCache;
using Vorsa::Framework::Utils::VorsaSerialization;

// These cases drive the manager through its life cycle and read the results from three places: the
// static session state, the cache file of the player, and the requests sent to the fake web
// client. A session opens at initialisation or resume and is closed into the cache by pause, quit
// or a second initialisation. The clock moves only when a case changes it, which makes the start
// and end dates exact. Much of the state is static, so a player or game line set before the
// manager exists is picked up once it initialises.
class BixAppTest : public PlatformTest {
  protected:
    BixAppTest() { world.device().operatingSystem = "TestOS 13 / API-33"; }

    // The sessions in a player's cache file.
    std::vector<BixApp::GameSessionData> cachedSessions(const std::string& id = "0") {
        // Each player has a file of their own: id "42" reads sessionsCache_42.db, and the default
        // player's id is "0".
        const auto text = read("/sessionsCache_" + id + ".db");
        // A missing file and an unreadable one both give an empty list, so callers assert the size
        // before they index into it.
        if (!text) {
            return {};
        }
        auto result = VorsaSerialization::FromJson<BixApp::ReportSessionsData>(*text);
        return result.record() ? result.record()->game_sessions : std::vector<BixApp::GameSessionData>{};
    }
};

TEST_F(BixAppTest, ReadingThePlayerWhenNoneIsSetMakesAndKeepsTheDefaultPlayer) {
    EXPECT_EQ(BixApp::playerData().id, "0");
    EXPECT_EQ(BixApp::userName(), "Default");
    // Compares addresses: two reads must return the same stored player, since a fresh default on
    // each read would lose changes made to it.
    EXPECT_EQ(&BixApp::playerData(), &BixApp::playerData());
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    EXPECT_EQ(BixApp::userName(), "Ana");
    EXPECT_TRUE(BixApp::IsLoggedIn());
    // Clearing the player does not leave a gap, because the next read makes the default player
    // again. That one does not count as logged in.
    BixApp::SetPlayerData(std::nullopt);
    EXPECT_EQ(BixApp::playerData().id, "0");
    EXPECT_FALSE(BixApp::IsLoggedIn());
}

TEST_F(BixAppTest, APlayerWithoutAnIdIsNeverAdoptedAndNoSessionOpensForIt) {
    BixApp& app = placeApp();
    BixApp::SetPlayerData(BixApp::PlayerData("", "Ana"));
    EXPECT_EQ(log.count(LogLevel::Warning,
                        "BixApp: a player without an id is not adopted; the default player stays"),
              1);
    EXPECT_EQ(BixApp::playerData().id, "0");
    EXPECT_FALSE(BixApp::IsLoggedIn());
    // Initialisation must still work after the refusal, and the session it opens belongs to the
    // default player and not to an empty id.
    app.Initialize(false);
    world.step(0.1f);
    ASSERT_TRUE(BixApp::currentGameSesion);
    EXPECT_EQ(BixApp::currentGameSesion->player_id, "0");
}

TEST_F(BixAppTest, TheRecordsKeepTheirMembersInDeclarationOrder) {
    using Vorsa::Framework::Utils::describesMembersInDeclarationOrder;
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::PlayerData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::AppData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::GameData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::GameSessionData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::ReportSessionsResultData>());
    // Pins the exact text of an empty record: key order, 0 for the number, [] for the list and ""
    // for texts, with no member left out or written as null.
    EXPECT_EQ(
        VorsaSerialization::ToJson(BixApp::GameSessionData{}),
        R"({"player_id":"","game_id":0,"game_info":[],"game_data":"","date_start":"","date_end":"","user_agent":""})");
}

TEST_F(BixAppTest, OfflineInitialisationOfTheDefaultPlayerOpensOneSessionAndSendsNothing) {
    placeOverlay();
    BixApp& app = placeApp(/*debug=*/true, /*gameId=*/12);
    // Places an older session in the cache beforehand, so there is something that could be sent.
    // The default player's file must stay where it is.
    write("/sessionsCache_0.db", R"({"game_sessions":[{"player_id":"0"}]})");
    app.Initialize(false);
    world.step(0.1f);

    EXPECT_TRUE(BixApp::isInitialized());
    EXPECT_FALSE(BixApp::internetAvailable);
    ASSERT_TRUE(BixApp::currentGameSesion);
    EXPECT_EQ(BixApp::currentGameSesion->player_id, "0");
    EXPECT_EQ(BixApp::currentGameSesion->game_id, 12);
    EXPECT_EQ(BixApp::currentGameSesion->date_start, "2019-03-07 09:05:00");
    // A new session starts with its end equal to its start; the real end is written when the
    // session is closed.
    EXPECT_EQ(BixApp::currentGameSesion->date_end, "2019-03-07 09:05:00");
    EXPECT_TRUE(web->sent().empty());
    EXPECT_TRUE(exists("/sessionsCache_0.db"));  // not claimed
    EXPECT_EQ(BixDebug::Instance()->lines(), (std::vector<std::string>{"Session started: 2019-03-07 09:05:00",
                                                                       "Game ID: 12", "Player ID: 0"}));
}

TEST_F(BixAppTest, PauseAndResumeBeforeInitialisationChangeNothingAndLogNothing) {
    placeOverlay();
    placeApp(/*debug=*/true);
    // No session is open yet, so the pause has nothing to close and the resume has no session to
    // follow with a new one.
    world.setPaused(true);
    world.setPaused(false);
    EXPECT_FALSE(BixApp::currentGameSesion);
    EXPECT_TRUE(BixDebug::Instance()->lines().empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(exists("/sessionsCache_0.db"));
}

TEST_F(BixAppTest, PauseClosesTheSessionWithItsLinesSystemAndSaveAndCachesIt) {
    placeOverlay();
    BixApp& app = placeApp(/*debug=*/false);
    app.Initialize(false);
    BixApp::SetGameInfo(R"({"llamado":2})");
    BixApp::SetGameInfo(R"({"llamado":3})");
    BixApp::SaveGameData(R"({"maxLevel":1})");
    // Moves the clock from 09:05 to 09:35, so the cached session must show a start and an end
    // thirty minutes apart.
    now.minute = 35;
    world.setPaused(true);

    // Reads the session back from the file, which proves that the pause itself has written it and
    // not merely kept it in memory.
    const auto sessions = cachedSessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].game_info, (std::vector<std::string>{R"({"llamado":2})", R"({"llamado":3})"}));
    EXPECT_EQ(sessions[0].game_data, R"({"maxLevel":1})");
    EXPECT_EQ(sessions[0].user_agent, "TestOS 13 / API-33");
    EXPECT_EQ(sessions[0].date_start, "2019-03-07 09:05:00");
    EXPECT_EQ(sessions[0].date_end, "2019-03-07 09:35:00");
    // Written whether or not debug is set.
    EXPECT_EQ(BixDebug::Instance()->lines(),
              (std::vector<std::string>{"Session ended: 2019-03-07 09:35:00"}));
}

TEST_F(BixAppTest, ASessionWithoutLinesOrSaveIsCachedWithEmptyMembersAndEqualDatesInOneSecond) {
    BixApp& app = placeApp();
    app.Initialize(false);
    world.setPaused(true);
    const auto text = read("/sessionsCache_0.db");
    ASSERT_TRUE(text);
    // Searches the raw text because a parsed record could not tell an empty member from an absent
    // one. The clock has not moved, so both dates are the same second.
    EXPECT_NE(
        text->find(
            R"("game_info":[],"game_data":"","date_start":"2019-03-07 09:05:00","date_end":"2019-03-07 09:05:00")"),
        std::string::npos)
        << *text;
}

TEST_F(BixAppTest, ResumeOfTheDefaultPlayerOpensANewSessionWithoutSending) {
    placeOverlay();
    BixApp& app = placeApp(/*debug=*/true, /*gameId=*/12);
    app.Initialize(false);
    BixApp::SetGameInfo("line");
    world.setPaused(true);
    app.gameID = 99;  // the resumed session takes the game of the closed one
    // Only the hour changes, so the resumed session must start at 10:05:00; a start copied from
    // the closed session would still read 09:05:00.
    now.hour = 10;
    world.setPaused(false);
    world.step(0.1f);

    EXPECT_TRUE(web->sent().empty());
    EXPECT_EQ(BixApp::currentGameSesion->game_id, 12);
    EXPECT_EQ(BixApp::currentGameSesion->date_start, "2019-03-07 10:05:00");
    // The line reported before the pause went into the closed session and must not be carried over
    // into the new one.
    EXPECT_TRUE(BixApp::gameInfoStrings.empty());
    const auto& lines = BixDebug::Instance()->lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<color=cyan>Application pause True</color>"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<color=cyan>Application pause False</color>"),
              lines.end());
}

TEST_F(BixAppTest, ResumeOfALoggedPlayerStartsSendingBeforeTheNewSessionAndTheReportCarriesThePausedSession) {
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    BixApp& app = placeApp();
    web->setResponder(
        [](const engine::WebRequest& request) -> std::optional<testing_support::FakeWebClient::Answer> {
            // The report is told apart by its path and gets a JSON result; other requests, such as
            // the connection test, get a plain page.
            if (request.url().find("/game/reportsessions") != std::string::npos) {
                return testing_support::FakeWebClient::Answer{200, R"({"s":1000})", {}};
            }
            return testing_support::FakeWebClient::Answer{200, "<html></html>", {}};
        });
    app.Initialize(true);
    // Lets both requests of the initialisation finish first, so that the third and fourth requests
    // below can be put down to the resume.
    ASSERT_TRUE(stepUntil([&] { return web->sent().size() == 2 && web->last()->isDone(); }));
    BixApp::SetGameInfo("played");
    // No frame is stepped between pause and resume, so what the next lines see was done directly
    // inside the two calls.
    world.setPaused(true);
    world.setPaused(false);
    // The connection test of the resume's send was started before the new session opened.
    ASSERT_EQ(web->sent().size(), 3u);
    EXPECT_TRUE(BixApp::gameInfoStrings.empty());
    ASSERT_TRUE(stepUntil([&] { return web->sent().size() == 4 && web->last()->isDone(); }));

    const auto report = testing_support::TestHttpServer::decodeForm(web->last()->body());
    // The form has a single field, whose value is the JSON of the sessions.
    ASSERT_EQ(report.size(), 1u);
    auto sent = VorsaSerialization::FromJson<BixApp::ReportSessionsData>(report[0].second);
    ASSERT_TRUE(sent.record());
    // One session means that the report holds the paused one alone: the session opened by the
    // resume is still running and must not be sent.
    ASSERT_EQ(sent.record()->game_sessions.size(), 1u);
    EXPECT_EQ(sent.record()->game_sessions[0].game_info, (std::vector<std::string>{"played"}));
    EXPECT_EQ(sent.record()->game_sessions[0].player_id, "42");
    EXPECT_FALSE(exists("/sessionsCache_42.db"));
}

TEST_F(BixAppTest, QuittingWithAnOpenSessionCachesItOnceAndAPausedOneIsNotCachedAgain) {
    BixApp& app = placeApp();
    app.Initialize(false);
    BixApp::SetGameInfo("before quit");
    // Quitting closes an open session as a pause does, so the line reported just before it is not
    // lost.
    world.quit();
    const auto sessions = cachedSessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].game_info, (std::vector<std::string>{"before quit"}));
}

TEST_F(BixAppTest, QuittingAfterAPauseCachesNothingMore) {
    BixApp& app = placeApp();
    app.Initialize(false);
    world.setPaused(true);
    // The pause has already closed and cached the session. The count stays at 1 because quitting
    // finds no open session to add.
    world.quit();
    EXPECT_EQ(cachedSessions().size(), 1u);
}

TEST_F(BixAppTest, LinesReportedBeforeTheFirstSessionJoinItAndLaterSessionsStartEmpty) {
    BixApp& app = placeApp();
    // Game lines are collected in static state, so this works before any session exists, and the
    // first initialisation keeps the line.
    BixApp::SetGameInfo("early");
    app.Initialize(false);
    EXPECT_EQ(BixApp::gameInfoStrings, (std::vector<std::string>{"early"}));
    // A second initialisation opens a new session in place of the open one, whose play is cached.
    app.Initialize(false);
    EXPECT_TRUE(BixApp::gameInfoStrings.empty());
    // Looks at the cache in memory, where the replaced session must appear once with its line; the
    // last check confirms that a file was written too.
    ASSERT_EQ(BixSaveCache::sessionsCache().game_sessions.size(), 1u);
    EXPECT_EQ(BixSaveCache::sessionsCache().game_sessions[0].game_info, (std::vector<std::string>{"early"}));
    EXPECT_TRUE(exists("/sessionsCache_0.db"));
}

TEST_F(BixAppTest, InitForgetsTheSessionAndKeepsTheManagerAcrossSceneLoads) {
    world.registerScene("Other", [](engine::Engine& e) { e.createObject("SceneThing"); });
    BixApp& app = placeApp();
    app.Initialize(false);
    // Made after the manager, this second kept object would come behind it in sibling order.
    // Ending with index 0 for it and 1 for the manager shows that the manager moved itself to the
    // end on the load.
    engine::SceneObject* kept = world.createObject("KeptAfter");
    world.keepAcrossLoads(kept);
    app.Init();
    EXPECT_FALSE(BixApp::currentGameSesion);
    world.loadScene("Other");
    // The same address proves that the original manager survived the load and was not replaced by
    // a new one.
    ASSERT_EQ(BixApp::Instance(), &app);
    // After each load the manager's object is the last of its siblings.
    EXPECT_EQ(app.object().siblingIndex(), 1);
    EXPECT_EQ(kept->siblingIndex(), 0);
}

TEST_F(BixAppTest, GetAppInfoReadsTheSummaryOrGivesNone) {
    BixApp& app = placeApp();
    // Gathers the three results in one list, so the size check also shows that each call ran its
    // callback exactly once.
    std::vector<std::optional<BixApp::AppData>> answers;
    app.GetAppInfo(7, [&](std::optional<BixApp::AppData> summary) { answers.push_back(std::move(summary)); });
    // The request exists as soon as GetAppInfo returns, with no frame in between. Each call below
    // is answered before the next is made, because last() gives the newest request.
    auto request = web->last();
    EXPECT_EQ(request->url(), "https://development.platform.invalid/wsmobile/v1/appinfo/7/summary");
    EXPECT_FALSE(request->isPost());
    testing_support::FakeWebClient::succeed(*request,
                                            R"({"id":"7","title":"Sumas","android_version":"1.0.3"})");
    app.GetAppInfo(8, [&](std::optional<BixApp::AppData> summary) { answers.push_back(std::move(summary)); });
    testing_support::FakeWebClient::fail(*web->last());
    app.GetAppInfo(9, [&](std::optional<BixApp::AppData> summary) { answers.push_back(std::move(summary)); });
    testing_support::FakeWebClient::succeed(*web->last(), "not json");
    world.step(0.1f);

    ASSERT_EQ(answers.size(), 3u);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers[0]->title, "Sumas");
    EXPECT_EQ(answers[0]->android_version, "1.0.3");
    // A failed transfer and a body that is not JSON look the same to the caller: both call back
    // without a summary.
    EXPECT_FALSE(answers[1]);
    EXPECT_FALSE(answers[2]);
}

}  // namespace
