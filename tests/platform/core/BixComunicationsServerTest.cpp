// The transport over curl against a real HTTP server on 127.0.0.1: the form as a standard decoder
// reads it, the single token header, an HTTP error with a JSON body, a server that never answers
// (the time limit), and a refused connection (the connection test).
#include "engine/net/CurlWebClient.h"
#include "platform/core/BixComunications.h"
#include "tests/platform/core/PlatformTestFixture.h"
#include "tests/support/TestHttpServer.h"

namespace {

using engine::WebRequest;
using platform_testing::BixApp;
using platform_testing::BixDebug;
using platform_testing::PlatformTest;
using testing_support::TestHttpServer;
using Vorsa::Framework::Managers::BixComunications;
using Reply = TestHttpServer::Reply;

// Requests travel through real sockets here, while time limits still count game time, so the
// fixture has to keep the two in step. It puts a curl client in the engine in place of the fake
// one and points the platform's addresses at a local server, whose handler decides each reply. The
// cases start requests, step frames until a callback or the request reports the end, and then look
// at what the server received. The empty component merely gives connection-test tasks an owner to
// run on.
class Host : public engine::Component {};

class BixComunicationsServerTest : public PlatformTest {
  protected:
    BixComunicationsServerTest() {
        engine::WebClient::install(world, curl);
        // Both addresses must be set before a request is made; cases that need a refused
        // connection replace the second one afterwards.
        world.settings().set("platform.developmentServer", server.origin());
        world.settings().set("platform.connectionTestUrl", server.origin() + "/");
    }
    // Steps frames of dt, waiting on the sockets between them, until the predicate holds.
    template <class Predicate>
    bool stepWithNetwork(Predicate holds, float dt = 1.0f / 64.0f, int limit = 3000) {
        // The predicate is tested before each frame, so no frame is spent once it holds, and again
        // after the last one. The default limit of 3000 frames at 1/64 second is about 47 seconds
        // of game time.
        for (int i = 0; i < limit && !holds(); ++i) {
            // Gives the sockets some real time. Without this wait the frames would race ahead, and
            // the five-second limit, just 320 frames of 1/64 second, could expire before the local
            // server had replied.
            curl->waitForActivity(10);
            world.step(dt);
        }
        return holds();
    }

    // Declared before the client, so the fixture lets go of the client first and the server is
    // still there at that moment.
    TestHttpServer server;
    std::shared_ptr<engine::CurlWebClient> curl = std::make_shared<engine::CurlWebClient>();
};

TEST_F(BixComunicationsServerTest, TheFormArrivesIntactWithExactlyOneTokenHeader) {
    // The first value holds the characters that have a meaning in an encoded form, the second has
    // characters of two and four bytes in UTF-8, and the third is empty but must keep its key.
    auto request = BixComunications::POST(
        "/user/session",
        {{"username", "a&b=c+d %"}, {"password", "ni\xC3\xB1o \xF0\x9F\x98\x80"}, {"empty", ""}});
    ASSERT_TRUE(stepWithNetwork([&] { return request->isDone(); }));
    EXPECT_FALSE(request->failed()) << request->error();
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].target, "/wsmobile/v1/user/session");
    // Counts the header as well as reading it, because a header sent twice would still give the
    // right value.
    EXPECT_EQ(received[0].headerCount("X-bixbixbix-app-token"), 1);
    EXPECT_EQ(received[0].header("X-bixbixbix-app-token"), BixComunications::BIX_APP_TOKEN());
    EXPECT_EQ(TestHttpServer::decodeForm(received[0].body),
              (engine::WebForm::Fields{
                  {"username", "a&b=c+d %"}, {"password", "ni\xC3\xB1o \xF0\x9F\x98\x80"}, {"empty", ""}}));
}

TEST_F(BixComunicationsServerTest, AStatus500WithAJsonBodyIsAFailureAndTheReportGetsNoAnswer) {
    // The body alone would parse as a result, so the missing answer shows that the HTTP status is
    // judged first.
    server.setHandler([](const TestHttpServer::Request&) { return Reply::answer(500, R"({"s":1000})"); });
    placeApp();
    bool called = false;
    std::optional<BixApp::ReportSessionsResultData> answer;
    BixApp::ReportSessions(R"({"game_sessions":[]})",
                           [&](auto result, std::int32_t size) {
                               called = true;
                               answer = result;
                               // The size handed to ReportSessions comes back to the callback
                               // unchanged, even when the report fails.
                               EXPECT_EQ(size, 40);
                           },
                           40);
    ASSERT_TRUE(stepWithNetwork([&] { return called; }));
    EXPECT_FALSE(answer);
}

TEST_F(BixComunicationsServerTest, AServerThatNeverAnswersIsAbortedAfterFiveSecondsOfGameTime) {
    server.setHandler([](const TestHttpServer::Request&) { return Reply::neverAnswer(); });
    auto request = BixComunications::GET("/catalog/terms");
    // At a quarter second per frame the five-second limit is reached after about 20 frames; 100
    // frames leave ample room.
    ASSERT_TRUE(stepWithNetwork([&] { return request->isDone(); }, 0.25f, 100));
    EXPECT_EQ(request->error(), WebRequest::kAbortedError);
    // The abort must also take the transfer out of curl, or a silent server would leave it open
    // after the request is done.
    EXPECT_EQ(curl->transfersInFlight(), 0u);
}

TEST_F(BixComunicationsServerTest, ARefusedConnectionMakesTheConnectionTestFail) {
    world.settings().set("platform.connectionTestUrl", TestHttpServer::refusingOrigin() + "/");
    Host& caller = world.createObject("Caller")->addComponent<Host>();
    int ok = 0;
    int failed = 0;
    caller.startTask(BixComunications::CheckInternetConnection([&] { ++ok; }, [&] { ++failed; }));
    // Waits for either callback, so a wrong success ends the wait at once and shows up in the
    // counts below.
    ASSERT_TRUE(stepWithNetwork([&] { return ok + failed > 0; }));
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(failed, 1);
}

TEST_F(BixComunicationsServerTest, TheConnectionTestSucceedsForAnyPageWithoutAHeader) {
    server.setHandler([](const TestHttpServer::Request&) { return Reply::answer(200, "<html>hola</html>"); });
    Host& caller = world.createObject("Caller")->addComponent<Host>();
    int ok = 0;
    // The failure callback is left empty, so a failed test would show as a wait that runs out of
    // frames.
    caller.startTask(BixComunications::CheckInternetConnection([&] { ++ok; }, {}));
    ASSERT_TRUE(stepWithNetwork([&] { return ok > 0; }));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].headerCount("X-bixbixbix-app-token"), 0);
}

// A redirect that would carry the token and the form elsewhere: the web service's requests stop at
// the 3xx and fail, while the connection test (no header, no body) may follow it to a page.
struct RedirectCase {
    std::string name;
    int status;
};

class Redirects : public BixComunicationsServerTest, public ::testing::WithParamInterface<RedirectCase> {
  protected:
    Redirects() {
        server.setHandler([this](const TestHttpServer::Request& request) {
            // The target of the redirect has to be answered before the general case; otherwise it
            // would redirect to itself without end.
            if (request.target.starts_with("/elsewhere")) {
                return Reply::answer(200, R"({"s":1000,"m":"ok"})");
            }
            return Reply::redirect(GetParam().status, server.origin() + "/elsewhere");
        });
    }
};

TEST_P(Redirects, AreAFailedRequestForTheWebServiceAndSendNothingOnward) {
    placeApp();
    bool called = false;
    std::optional<BixApp::ReportSessionsResultData> answer;
    // Covers a POST with a form here and a plain GET below, since both must stop at the redirect.
    BixApp::ReportSessions(R"({"game_sessions":[]})",
                           [&](auto result, std::int32_t) {
                               called = true;
                               answer = result;
                           },
                           40);
    auto get = BixComunications::GET("/catalog/terms");
    ASSERT_TRUE(stepWithNetwork([&] { return called && get->isDone(); }));
    EXPECT_FALSE(answer);
    EXPECT_TRUE(get->failed());
    EXPECT_NE(get->error(), "");
    // Looks through everything the server received, because a followed redirect would appear as a
    // further request even if its answer were then thrown away.
    for (const auto& request : server.requests()) {
        EXPECT_FALSE(request.target.starts_with("/elsewhere")) << request.method << " " << request.target;
    }
}

TEST_P(Redirects, AreFollowedByTheConnectionTest) {
    Host& caller = world.createObject("Caller")->addComponent<Host>();
    int ok = 0;
    int failed = 0;
    caller.startTask(BixComunications::CheckInternetConnection([&] { ++ok; }, [&] { ++failed; }));
    ASSERT_TRUE(stepWithNetwork([&] { return ok + failed > 0; }));
    EXPECT_EQ(ok, 1);
    // The two requests are the original one and the one that followed the redirect.
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].target, "/elsewhere");
}

// Status 307 and 308 tell a client to repeat the method and body, so following them would pass the
// form on; 302 is commonly followed with a GET.
INSTANTIATE_TEST_SUITE_P(Statuses, Redirects,
                         ::testing::Values(RedirectCase{"Found", 302}, RedirectCase{"TemporaryRedirect", 307},
                                           RedirectCase{"PermanentRedirect", 308}),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(BixComunicationsServerTest, NeitherTheTokenNorAPasswordReachesALogLineOrTheOverlay) {
    placeOverlay();
    placeApp(/*debug=*/true);
    // Makes the log-in request fail, and the refused connection below makes the connection test
    // fail too, so the search covers what is written on failures.
    server.setHandler([](const TestHttpServer::Request&) { return Reply::answer(500, "{}"); });
    auto request =
        BixComunications::POST("/user/session", {{"username", "ana"}, {"password", "s3cret-pass"}});
    world.settings().set("platform.connectionTestUrl", TestHttpServer::refusingOrigin() + "/");
    Host& caller = world.createObject("Caller")->addComponent<Host>();
    bool failed = false;
    caller.startTask(BixComunications::CheckInternetConnection({}, [&] { failed = true; }));
    ASSERT_TRUE(stepWithNetwork([&] { return request->isDone() && failed; }));
    // Without this check the search below would also pass if nothing had been logged.
    ASSERT_FALSE(log.lines().empty());
    std::vector<std::string> written;
    for (const auto& line : log.lines()) {
        written.push_back(line.text);
    }
    // Joins the overlay's lines to the log's, so that one loop searches both outputs for the token
    // and the password.
    written.insert(written.end(), BixDebug::Instance()->lines().begin(), BixDebug::Instance()->lines().end());
    for (const std::string& line : written) {
        EXPECT_EQ(line.find(BixComunications::BIX_APP_TOKEN()), std::string::npos) << line;
        EXPECT_EQ(line.find("s3cret-pass"), std::string::npos) << line;
    }
}

}  // namespace
