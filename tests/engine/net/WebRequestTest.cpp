// Web requests over curl against a real HTTP server on 127.0.0.1: what reaches the server, how
// answers, HTTP errors, refused and dropped connections finish a request, and aborts.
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
        auto client = std::dynamic_pointer_cast<engine::CurlWebClient>(engine::WebClient::current());
        for (int frame = 0; frame < frameLimit && !request.isDone(); ++frame) {
            client->waitForActivity(20);
            world.step(0.02f);
        }
        return request.isDone();
    }

    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    testing_support::LogCapture log;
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
    ASSERT_TRUE(stepUntilDone(*request));

    EXPECT_FALSE(request->failed()) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), R"({"s":1000})");
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/wsmobile/v1/game/reportsessions");
    EXPECT_EQ(received[0].headerCount("X-bixbixbix-app-token"), 1);
    EXPECT_EQ(received[0].header("X-bixbixbix-app-token"), "token-under-test");
    EXPECT_EQ(received[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received[0].headerCount("Expect"), 0);
    EXPECT_EQ(TestHttpServer::decodeForm(received[0].body),
              (WebForm::Fields{{"game_sessions", "a&b=c+d %"}, {"player_id", "ni\xC3\xB1o"}}));
}

TEST_F(WebRequestTest, GetSendsNoBodyAndOnlyTheGivenHeaders) {
    auto request = WebRequest::get(server.origin() + "/");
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
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->error(), "HTTP status 500");
    EXPECT_EQ(request->responseCode(), 500);
    EXPECT_EQ(request->text(), R"({"s":0,"m":"boom"})");
}

TEST_F(WebRequestTest, ARedirectFailsUnlessTheRequestAsksToFollowIt) {
    server.setHandler([this](const TestHttpServer::Request& received) {
        if (received.target == "/moved") {
            return Reply::answer(200, "the page");
        }
        return Reply::redirect(307, server.origin() + "/moved");
    });
    auto post = WebRequest::post(server.origin() + "/form", WebForm{}, {{"X-token", "secret"}});
    post->send();
    ASSERT_TRUE(stepUntilDone(*post));
    EXPECT_TRUE(post->failed());
    EXPECT_EQ(post->responseCode(), 307);
    ASSERT_EQ(server.requests().size(), 1u);

    auto followed = WebRequest::get(server.origin() + "/");
    followed->setFollowRedirects(true);
    followed->send();
    ASSERT_TRUE(stepUntilDone(*followed));
    EXPECT_FALSE(followed->failed()) << followed->error();
    EXPECT_EQ(followed->text(), "the page");
    EXPECT_EQ(server.requests().back().target, "/moved");
}

TEST_F(WebRequestTest, ARefusedConnectionFailsWithoutAStatus) {
    auto request = WebRequest::get(TestHttpServer::refusingOrigin() + "/");
    request->send();
    ASSERT_TRUE(stepUntilDone(*request));
    EXPECT_TRUE(request->failed());
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->text(), "");
}

TEST_F(WebRequestTest, AConnectionClosedWithoutAnAnswerFails) {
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
    ASSERT_TRUE(stepUntilDone(*request, 20000));
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(WebRequestTest, AbortFinishesAsFailedWithAnEmptyTextAndStopsTheTransfer) {
    server.setHandler([](const TestHttpServer::Request&) { return Reply::neverAnswer(); });
    auto request = WebRequest::get(server.origin() + "/");
    request->send();
    auto client = std::dynamic_pointer_cast<engine::CurlWebClient>(engine::WebClient::current());
    world.step(0.02f);
    ASSERT_EQ(client->transfersInFlight(), 1u);
    request->abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->error(), WebRequest::kAbortedError);
    EXPECT_EQ(request->text(), "");
    EXPECT_EQ(client->transfersInFlight(), 0u);
    world.step(0.02f);
    EXPECT_EQ(request->error(), WebRequest::kAbortedError);
}

TEST_F(WebRequestTest, ARequestNobodyHoldsIsCancelled) {
    server.setHandler([](const TestHttpServer::Request&) { return Reply::neverAnswer(); });
    auto client = std::dynamic_pointer_cast<engine::CurlWebClient>(engine::WebClient::current());
    {
        auto request = WebRequest::get(server.origin() + "/");
        request->send();
        world.step(0.02f);
        EXPECT_EQ(client->transfersInFlight(), 1u);
    }
    EXPECT_EQ(client->transfersInFlight(), 0u);
}

// A task waiting on a request resumes in the frame whose services stage finished it.
engine::Task AwaitRequest(std::shared_ptr<WebRequest> request, std::uint64_t* resumedFrame) {
    co_await engine::waitFor(request);
    *resumedFrame = engine::Time::frameCount();
}

class Host : public engine::Component {};

TEST_F(WebRequestTest, AWaitingTaskResumesInTheFrameTheRequestFinished) {
    Host& host = world.createObject("Host")->addComponent<Host>();
    auto request = WebRequest::get(server.origin() + "/");
    request->send();
    std::uint64_t resumed = 0;
    host.startTask(AwaitRequest(request, &resumed));
    std::uint64_t finishedIn = 0;
    auto client = std::dynamic_pointer_cast<engine::CurlWebClient>(engine::WebClient::current());
    for (int frame = 0; frame < 3000 && !request->isDone(); ++frame) {
        client->waitForActivity(20);
        world.step(0.02f);
        finishedIn = world.clock().frameCount();
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(resumed, finishedIn);
}

}  // namespace
