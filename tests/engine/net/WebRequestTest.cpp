// Web requests over curl against a real HTTP server on 127.0.0.1: what reaches the server, how
// answers, HTTP errors, redirects, oversized replies, refused and dropped connections finish a
// request, and aborts.
#include "engine/core/Engine.h"
#include "engine/net/CurlWebClient.h"
#include "engine/net/WebRequest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::WebForm;
using engine::WebRequest;
using testing_support::TestHttpServer;
using Reply = TestHttpServer::Reply;

class WebRequestTest : public ::testing::Test {
  protected:
    // Steps frames, waiting on the sockets between them, until the request is done or the frame
    // limit is reached; true when it finished.
    bool stepUntilDone(const WebRequest& request, int frameLimit = 3000) {
        // The cast reaches the curl client behind the engine's current client, for its wait on the
        // sockets.
        auto client = std::dynamic_pointer_cast<engine::CurlWebClient>(engine::WebClient::current());
        for (int frame = 0; frame < frameLimit && !request.isDone(); ++frame) {
            // Stepping alone would run through the frame limit faster than a reply can arrive;
            // waiting on the sockets gives the transfer real time to move.
            client->waitForActivity(20);
            world.step(0.02f);
        }
        return request.isDone();
    }

    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    testing_support::LogCapture log;
    // Declared last and so destroyed first, before the log capture and the engine.
    TestHttpServer server;
};

TEST_F(WebRequestTest, PostDeliversTheFormInOrderWithTheHeadersOnceAndTheAnswerIsRead) {
    server.setHandler([](const TestHttpServer::Request&) { return Reply::answer(200, R"({"s":1000})"); });
    WebForm form;
    form.addField("game_sessions", "a&b=c+d %");
    form.addField("player_id", "ni\xC3\xB1o");
    auto request = WebRequest::post(server.origin() + "/wsmobile/v1/game/reportsessions", form,
                                    {{"X-bixbixbix-app-token", "token-under-test"}});
    request->send();
    // Everything below reads the result, which is only settled once the request is done, so an
    // unfinished request stops the test here.
    ASSERT_TRUE(stepUntilDone(*request));

    EXPECT_FALSE(request->failed()) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), R"({"s":1000})");
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/wsmobile/v1/game/reportsessions");
    // Counted as well as compared, because a header sent twice would still have the right value.
    EXPECT_EQ(received[0].headerCount("X-bixbixbix-app-token"), 1);
    EXPECT_EQ(received[0].header("X-bixbixbix-app-token"), "token-under-test");
    EXPECT_EQ(received[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // curl can add an Expect: 100-continue header to a POST by itself, which makes it hold back
    // the body while it waits for the server; none may be sent.
    EXPECT_EQ(received[0].headerCount("Expect"), 0);
    // The body is compared after decoding, which checks the order of the fields and the exact
    // bytes of their values together.
    EXPECT_EQ(TestHttpServer::decodeForm(received[0].body),
              (WebForm::Fields{{"game_sessions", "a&b=c+d %"}, {"player_id", "ni\xC3\xB1o"}}));
}

TEST_F(WebRequestTest, GetSendsNoBodyAndOnlyTheGivenHeaders) {
    auto request = WebRequest::get(server.origin() + "/");
    // No handler is set, so the server's default answer serves; only what it received matters
    // here.
    request->send();
    ASSERT_TRUE(stepUntilDone(*request));
    EXPECT_FALSE(request->failed());
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].body, "");
    EXPECT_EQ(received[0].headerCount("X-bixbixbix-app-token"), 0);
}

TEST_F(WebRequestTest, AnHttpErrorFailsWithTheStatusAndKeepsTheBody) {
    server.setHandler(
        [](const TestHttpServer::Request&) { return Reply::answer(500, R"({"s":0,"m":"boom"})"); });
    auto request = WebRequest::get(server.origin() + "/catalog/terms");
    request->send();
    ASSERT_TRUE(stepUntilDone(*request));
    // The transfer itself worked and the status alone makes it a failure, so the code and body
    // stay readable for callers that want the server's message.
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->error(), "HTTP status 500");
    EXPECT_EQ(request->responseCode(), 500);
    EXPECT_EQ(request->text(), R"({"s":0,"m":"boom"})");
}

TEST_F(WebRequestTest, ARedirectFailsUnlessTheRequestAsksToFollowIt) {
    // One handler serves both halves: only "/moved" gives a page, and any other address redirects
    // there.
    server.setHandler([this](const TestHttpServer::Request& received) {
        if (received.target == "/moved") {
            return Reply::answer(200, "the page");
        }
        return Reply::redirect(307, server.origin() + "/moved");
    });
    // A 307 asks for the same method and body to be sent again, so following it would pass the
    // form and its header on to another address.
    auto post = WebRequest::post(server.origin() + "/form", WebForm{}, {{"X-token", "secret"}});
    post->send();
    ASSERT_TRUE(stepUntilDone(*post));
    EXPECT_TRUE(post->failed());
    EXPECT_EQ(post->responseCode(), 307);
    // A single request on the server proves that the redirect was left alone, not followed and
    // then reported as failed.
    ASSERT_EQ(server.requests().size(), 1u);

    auto followed = WebRequest::get(server.origin() + "/");
    // One allowed redirect is exactly enough, since "/moved" answers with the page.
    followed->setMaxRedirects(1);
    followed->send();
    ASSERT_TRUE(stepUntilDone(*followed));
    EXPECT_FALSE(followed->failed()) << followed->error();
    EXPECT_EQ(followed->text(), "the page");
    EXPECT_EQ(server.requests().back().target, "/moved");
}

struct RedirectChainCase {
    std::string name;
    int redirects;       // hops before the page
    int allowed;         // what the request allows
    std::string scheme;  // of the last hop's address
    bool reached;
};

class RedirectChains : public WebRequestTest, public ::testing::WithParamInterface<RedirectChainCase> {};

TEST_P(RedirectChains, AreFollowedOverHttpAsFarAsTheRequestAllows) {
    const RedirectChainCase& c = GetParam();
    // The case is captured by copy, so the handler keeps its own data.
    server.setHandler([this, c](const TestHttpServer::Request& received) {
        // The path is the hop number: "/0" is the first request, and each redirect points to the
        // next number until it equals the number of redirects.
        const int hop = std::stoi(received.target.substr(1));
        if (hop == c.redirects) {
            return Reply::answer(200, "the picture");
        }
        // Only the last hop may change scheme. With two redirects and "ftp", "/0" leads to "/1"
        // over http and "/1" then leads to "/2" over ftp, so the chain must stop there even though
        // five redirects are allowed.
        const std::string next =
            hop + 1 == c.redirects && c.scheme != "http"
                ? c.scheme + "://127.0.0.1:" + std::to_string(server.port()) + "/" + std::to_string(hop + 1)
                : server.origin() + "/" + std::to_string(hop + 1);
        return Reply::redirect(302, next);
    });
    auto request = WebRequest::get(server.origin() + "/0");
    request->setMaxRedirects(c.allowed);
    request->send();
    ASSERT_TRUE(stepUntilDone(*request));
    EXPECT_EQ(!request->failed(), c.reached) << request->error();
    EXPECT_EQ(request->text(), c.reached ? "the picture" : "");
    if (!c.reached) {
        // At most the first request plus one for each allowed redirect: with five allowed, "/0" to
        // "/5" may arrive but "/6" may not.
        EXPECT_LE(static_cast<int>(server.requests().size()), c.allowed + 1);
    }
}

// The first two cases sit on either side of the limit. The ftp and file cases stay well within it,
// so only their scheme can stop them.
INSTANTIATE_TEST_SUITE_P(Chains, RedirectChains,
                         ::testing::Values(RedirectChainCase{"FiveOfFive", 5, 5, "http", true},
                                           RedirectChainCase{"SixOfFive", 6, 5, "http", false},
                                           RedirectChainCase{"OneOfNone", 1, 0, "http", false},
                                           RedirectChainCase{"ToFtp", 2, 5, "ftp", false},
                                           RedirectChainCase{"ToFile", 2, 5, "file", false}),
                         [](const auto& param) { return param.param.name; });

struct ReplySizeCase {
    std::string name;
    std::size_t bytes;
    // With a stated length a reply can be refused from its headers; without one, the size is known
    // only by counting the bytes as they arrive.
    bool statesLength;
    bool taken;
};

class ReplySizes : public WebRequestTest, public ::testing::WithParamInterface<ReplySizeCase> {};

TEST_P(ReplySizes, AReplyOverTheLimitIsAFailedRequestWithNoText) {
    const ReplySizeCase& c = GetParam();
    // The limit is 65536 bytes, counted inclusively: a body of 65536 is taken and one of 65537 is
    // refused.
    constexpr std::size_t kLimit = std::size_t{64} * 1024;
    server.setHandler([c](const TestHttpServer::Request&) {
        const std::string body(c.bytes, 'x');
        return c.statesLength ? Reply::answer(200, body) : Reply::answerWithoutLength(200, body);
    });
    auto request = WebRequest::get(server.origin() + "/catalog/terms");
    request->setMaxResponseBytes(kLimit);
    request->send();
    ASSERT_TRUE(stepUntilDone(*request));
    EXPECT_EQ(request->failed(), !c.taken);
    if (c.taken) {
        EXPECT_EQ(request->text().size(), c.bytes);
    } else {
        EXPECT_EQ(request->error(), WebRequest::kResponseTooLargeError);
        EXPECT_EQ(request->text(), "");
        // The server did answer 200, but an oversized reply is reported without a status, like a
        // transfer that never got an answer.
        EXPECT_EQ(request->responseCode(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ReplySizes,
    ::testing::Values(ReplySizeCase{"AtTheLimit", std::size_t{64} * 1024, true, true},
                      ReplySizeCase{"AtTheLimitUnstated", std::size_t{64} * 1024, false, true},
                      ReplySizeCase{"OneOverStated", 64 * 1024 + 1, true, false},
                      ReplySizeCase{"OneOverUnstated", 64 * 1024 + 1, false, false},
                      ReplySizeCase{"FarOverUnstated", std::size_t{4} * 1024 * 1024, false, false}),
    [](const auto& param) { return param.param.name; });

TEST(WebRequestLimits, AClientThatHandsOverAReplyOverTheDefaultLimitStillFailsTheRequest) {
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    auto request = WebRequest::get("https://example.test/");
    // The result is handed over directly and the request is never sent, so this checks the limit
    // that the request applies itself, whatever the client let through. The status 200 does not
    // save it.
    request->complete(200, std::string(WebRequest::kDefaultMaxResponseBytes + 1, 'x'), "");
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->error(), WebRequest::kResponseTooLargeError);
    EXPECT_EQ(request->text(), "");

    auto atLimit = WebRequest::get("https://example.test/");
    // Exactly the default limit is still accepted, as with a limit set by hand.
    atLimit->complete(200, std::string(WebRequest::kDefaultMaxResponseBytes, 'x'), "");
    EXPECT_FALSE(atLimit->failed());
}

// A POST may have reached the server and been acted on even when the connection then drops: the
// client never sends it again by itself, even on a connection it reused, while a GET may be.
TEST_F(WebRequestTest, APostOnAConnectionThatDropsWithoutAnAnswerReachesTheServerOnce) {
    server.setHandler([](const TestHttpServer::Request& received) {
        // The connection is left open after the GET so that the POST has one to reuse, the
        // situation in which HTTP clients tend to retry by themselves.
        if (received.method == "GET") {
            return Reply::answerKeepingTheConnection(200, "{}");
        }
        return Reply::close();
    });
    auto first = WebRequest::get(server.origin() + "/catalog/terms");
    first->send();
    ASSERT_TRUE(stepUntilDone(*first));
    // If the GET failed there would be no open connection, and the check on the POST would prove
    // less.
    ASSERT_FALSE(first->failed()) << first->error();

    auto login = WebRequest::post(server.origin() + "/user/session",
                                  WebForm(WebForm::Fields{{"us", "ana"}, {"ps", "secreto"}}));
    login->send();
    ASSERT_TRUE(stepUntilDone(*login));
    EXPECT_TRUE(login->failed());
    int posts = 0;
    // Only POSTs are counted, as the opening GET is in the list too.
    for (const auto& received : server.requests()) {
        posts += received.method == "POST" ? 1 : 0;
    }
    EXPECT_EQ(posts, 1);
}

TEST_F(WebRequestTest, ARefusedConnectionFailsWithoutAStatus) {
    auto request = WebRequest::get(TestHttpServer::refusingOrigin() + "/");
    request->send();
    ASSERT_TRUE(stepUntilDone(*request));
    EXPECT_TRUE(request->failed());
    // The wording comes from below the request and can differ, so only its presence is checked; a
    // status of 0 marks that no HTTP answer arrived.
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->text(), "");
}

TEST_F(WebRequestTest, AConnectionClosedWithoutAnAnswerFails) {
    // Unlike a refused connection, this one is accepted and the request read before it closes, yet
    // the result has the same form: failed, with status 0.
    server.setHandler([](const TestHttpServer::Request&) { return Reply::close(); });
    auto request =
        WebRequest::post(server.origin() + "/user/session", WebForm(WebForm::Fields{{"username", "x"}}));
    request->send();
    ASSERT_TRUE(stepUntilDone(*request));
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(WebRequestTest, AServerThatNeverAnswersFailsOnceTheStallTimeIsOver) {
    server.setHandler([](const TestHttpServer::Request&) { return Reply::neverAnswer(); });
    auto request = WebRequest::get(server.origin() + "/");
    request->setStallTimeout(1.0f);
    request->send();
    // The stall time is real time, not the stepped frame time, so far more frames are allowed than
    // usual while it runs out.
    ASSERT_TRUE(stepUntilDone(*request, 20000));
    EXPECT_TRUE(request->failed());
    // A stalled request is given up, not tried again.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(WebRequestTest, AbortFinishesAsFailedWithAnEmptyTextAndStopsTheTransfer) {
    server.setHandler([](const TestHttpServer::Request&) { return Reply::neverAnswer(); });
    auto request = WebRequest::get(server.origin() + "/");
    request->send();
    auto client = std::dynamic_pointer_cast<engine::CurlWebClient>(engine::WebClient::current());
    // One step gets the transfer under way, so that the abort below has something to stop.
    world.step(0.02f);
    ASSERT_EQ(client->transfersInFlight(), 1u);
    request->abort();
    // All of these hold straight after abort, with no frame stepped in between.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->error(), WebRequest::kAbortedError);
    EXPECT_EQ(request->text(), "");
    EXPECT_EQ(client->transfersInFlight(), 0u);
    world.step(0.02f);
    // A later step must not finish the request a second time or replace the abort error with one
    // from the transfer.
    EXPECT_EQ(request->error(), WebRequest::kAbortedError);
}

TEST_F(WebRequestTest, ARequestNobodyHoldsIsCancelled) {
    server.setHandler([](const TestHttpServer::Request&) { return Reply::neverAnswer(); });
    auto client = std::dynamic_pointer_cast<engine::CurlWebClient>(engine::WebClient::current());
    {
        // The block holds the only pointer to the request outside the client, so leaving it drops
        // the last outside owner.
        auto request = WebRequest::get(server.origin() + "/");
        request->send();
        world.step(0.02f);
        EXPECT_EQ(client->transfersInFlight(), 1u);
    }
    // The transfer ends with the pointer, without a call to abort or another step. Code that wants
    // the answer must therefore keep the request.
    EXPECT_EQ(client->transfersInFlight(), 0u);
}

// A task waiting on a request resumes in the frame whose services stage finished it.
engine::Task AwaitRequest(std::shared_ptr<WebRequest> request, std::uint64_t* resumedFrame) {
    // The request is a by-value parameter, so the waiting task itself keeps it alive.
    co_await engine::waitFor(request);
    *resumedFrame = engine::Time::frameCount();
}

class Host : public engine::Component {};

TEST_F(WebRequestTest, AWaitingTaskResumesInTheFrameTheRequestFinished) {
    Host& host = world.createObject("Host")->addComponent<Host>();
    auto request = WebRequest::get(server.origin() + "/");
    request->send();
    // Zero stands for "not resumed", as stepped frames count from 1.
    std::uint64_t resumed = 0;
    host.startTask(AwaitRequest(request, &resumed));
    std::uint64_t finishedIn = 0;
    auto client = std::dynamic_pointer_cast<engine::CurlWebClient>(engine::WebClient::current());
    for (int frame = 0; frame < 3000 && !request->isDone(); ++frame) {
        client->waitForActivity(20);
        world.step(0.02f);
        // Overwritten after each step, so it ends as the number of the frame in which the request
        // became done.
        finishedIn = world.clock().frameCount();
    }
    ASSERT_TRUE(request->isDone());
    // The loop stops at once when the request is done, so a task that needed one more frame would
    // still show 0 here.
    EXPECT_EQ(resumed, finishedIn);
}

}  // namespace
