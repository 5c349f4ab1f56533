// The transport against the in-process fake, frame by frame: base URLs, what a POST and a GET carry,
// the 5-second game-time limit at its edges, and the connection test with its log lines.
#include "platform/core/BixComunications.h"
#include "tests/platform/core/PlatformTestFixture.h"
#include "tests/support/CaseName.h"

namespace {

using engine::LogLevel;
using engine::WebRequest;
using platform_testing::PlatformTest;
using Vorsa::Framework::Managers::BixComunications;
using EUrlType = BixComunications::EUrlType;

// An empty component: tasks run on a component, and this one gives the tests something to call
// startTask on without adding behaviour of its own.
class Host : public engine::Component {};

class BixComunicationsTest : public PlatformTest {
  protected:
    // Runs before each test body, so the settings are in place before the first use of the
    // transport creates or reads anything. The two servers have different hosts so that a base URL
    // shows which one was chosen, and neither holds the "/wsmobile/v1" path that the tests expect
    // the transport to append.
    BixComunicationsTest() {
        world.settings().set("platform.developmentServer", "https://dev.example.test");
        world.settings().set("platform.productionServer", "https://prod.example.test");
        world.settings().set("platform.appToken", "feedfacefeedfacefeedfacefeedfacefeedface");
        world.settings().set("platform.connectionTestUrl", "http://site.example.test/");
    }
};

struct UrlCase {
    int urlType;
    std::string base;
};

class BixComunicationsUrl : public BixComunicationsTest, public ::testing::WithParamInterface<UrlCase> {};

// Values 0 and 2 lead to development, 1 and 3 to production. For 4 and -1 the base is empty: there
// is no fallback to one of the servers.
TEST_P(BixComunicationsUrl, TheServerSelectionGivesTheBaseUrl) {
    world.createObject("Transport")->addComponent<BixComunications>().URLType =
        static_cast<EUrlType>(GetParam().urlType);
    EXPECT_EQ(BixComunications::currentURL(), GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(Types, BixComunicationsUrl,
                         ::testing::Values(UrlCase{0, "https://dev.example.test/wsmobile/v1"},
                                           UrlCase{2, "https://dev.example.test/wsmobile/v1"},
                                           UrlCase{1, "https://prod.example.test/wsmobile/v1"},
                                           UrlCase{3, "https://prod.example.test/wsmobile/v1"},
                                           UrlCase{4, ""}, UrlCase{-1, ""}),
                         [](const auto& testCase) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, so the number goes through NumberName; -1 could not be used
                             // as it is.
                             return "Selection" + testing_support::NumberName(testCase.param.urlType);
                         });

// No component is placed here, so the first static call has to make one, together with the object
// that carries it. That object's name is part of what is checked.
TEST_F(BixComunicationsTest, ATransportMadeOnDemandTalksToDevelopment) {
    EXPECT_EQ(BixComunications::currentURL(), "https://dev.example.test/wsmobile/v1");
    EXPECT_EQ(BixComunications::Instance()->object().name(),
              "Instance of Vorsa.Framework.Managers.BixComunications");
}

TEST_F(BixComunicationsTest, TheServerSelectionSettingAppliesWhereNoSceneSetsIt) {
    // Set before the first currentURL() call, because that call is what brings the transport into
    // being in this test.
    world.settings().set("platform.urlType", "1");
    EXPECT_EQ(BixComunications::currentURL(), "https://prod.example.test/wsmobile/v1");
}

TEST_F(BixComunicationsTest, PostCarriesTheFieldsInOrderAndExactlyTheTokenHeader) {
    // The first value holds the characters that form encoding must not let through: "&" becomes
    // %26, "=" becomes %3D, "+" becomes %2B, "%" becomes %25 and the space becomes "+". Left raw,
    // the "&" would split the value into a second field.
    auto request = BixComunications::POST("/game/loadgame", {{"player_id", "a&b=c+d %"}, {"game_id", "12"}});
    ASSERT_EQ(web->sent().size(), 1u);
    EXPECT_EQ(request, web->last());
    // No responder is set, so the request has to be still open right after the call.
    EXPECT_FALSE(request->isDone());
    EXPECT_TRUE(request->isPost());
    EXPECT_EQ(request->url(), "https://dev.example.test/wsmobile/v1/game/loadgame");
    EXPECT_EQ(request->body(), "player_id=a%26b%3Dc%2Bd+%25&game_id=12");
    // The whole header list is compared, so an additional header fails the test just as a missing
    // token does.
    EXPECT_EQ(request->headers(),
              (WebRequest::Headers{{"X-bixbixbix-app-token", "feedfacefeedfacefeedfacefeedfacefeedface"}}));
}

TEST_F(BixComunicationsTest, GetCarriesNoBodyAndTheTokenHeader) {
    auto request = BixComunications::GET("/catalog/terms");
    EXPECT_FALSE(request->isPost());
    EXPECT_EQ(request->url(), "https://dev.example.test/wsmobile/v1/catalog/terms");
    EXPECT_EQ(request->headers().size(), 1u);
    EXPECT_EQ(request->headers()[0].first, "X-bixbixbix-app-token");
}

// Frames of 1/128 s add up exactly, so 5.0 s is 640 frames.
constexpr float kFrame = 1.0f / 128.0f;

// The request is taken by value so that the coroutine frame owns a share of it across the
// suspension. The pointer is written only on resumption, so its target must outlive the task.
engine::Task AwaitRequest(std::shared_ptr<WebRequest> request, std::uint64_t* resumedFrame) {
    co_await engine::waitFor(request);
    *resumedFrame = engine::Time::frameCount();
}

struct TimeLimitCase {
    double answerAfterSeconds;
    bool aborted;
};

class BixComunicationsTimeLimit : public BixComunicationsTest,
                                  public ::testing::WithParamInterface<TimeLimitCase> {};

TEST_P(BixComunicationsTimeLimit, ARequestIsAbortedOnlyOnceMoreThanFiveSecondsHavePassed) {
    // Gives the frame of the call a length of kFrame, which the limit counts; the expected abort
    // time below depends on it.
    world.step(kFrame);
    const double start = engine::Time::time();
    const double answerAt = GetParam().answerAfterSeconds;
    // Asked again as frames pass, with no value meaning "not answered yet". With 4.99 the answer
    // comes at frame 639 (4.992 s), before the abort at frame 641; with 5.01 it would come at
    // frame 642, one frame too late.
    web->setResponder([&](const WebRequest&) -> std::optional<testing_support::FakeWebClient::Answer> {
        if (engine::Time::time() - start >= answerAt) {
            return testing_support::FakeWebClient::Answer{200, R"({"s":1000})", {}};
        }
        return std::nullopt;
    });
    auto request = BixComunications::POST("/game/reportsessions", {{"game_sessions", "{}"}});
    Host& caller = world.createObject("Caller")->addComponent<Host>();
    std::uint64_t resumed = 0;
    caller.startTask(AwaitRequest(request, &resumed));

    std::uint64_t doneFrame = 0;
    double doneAfter = 0.0;
    // 1000 frames are about 7.8 s, well past the limit, so a request that is never aborted ends
    // the loop and fails the assertion below instead of hanging the test.
    for (int frame = 0; frame < 1000 && !request->isDone(); ++frame) {
        world.step(kFrame);
        doneFrame = world.clock().frameCount();
        doneAfter = engine::Time::time() - start;
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->failed(), GetParam().aborted);
    if (GetParam().aborted) {
        EXPECT_EQ(request->error(), WebRequest::kAbortedError);
        EXPECT_EQ(request->text(), "");
        // An abort has to reach the client as one cancel, while an answered request must not be
        // cancelled afterwards.
        EXPECT_EQ(web->cancelCount(), 1);
        // Elapsed time counts from the frame of the call: the check that first finds more than 5 s
        // (5 s and one frame) aborts.
        EXPECT_DOUBLE_EQ(doneAfter, 5.0 + kFrame);
    } else {
        EXPECT_EQ(request->text(), R"({"s":1000})");
        EXPECT_EQ(web->cancelCount(), 0);
    }
    EXPECT_EQ(resumed, doneFrame);  // the waiting caller resumes in the same frame
}

INSTANTIATE_TEST_SUITE_P(Edges, BixComunicationsTimeLimit,
                         ::testing::Values(TimeLimitCase{0.5, false}, TimeLimitCase{4.99, false},
                                           TimeLimitCase{5.01, true}, TimeLimitCase{60.0, true}),
                         [](const auto& testCase) {
                             return "AnswerAfter" +
                                    testing_support::NumberName(testCase.param.answerAfterSeconds) + "s";
                         });

TEST_F(BixComunicationsTest, TheFirstCheckCountsTheFrameOfTheCall) {
    world.step(6.0f);  // the call comes in a frame of 6 s
    auto request = BixComunications::GET("/catalog/question");
    // One short frame is enough: the 6 s of the call's own frame are already counted when this
    // first check is made.
    world.step(kFrame);
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->error(), WebRequest::kAbortedError);
}

TEST_F(BixComunicationsTest, ManyFramesUnderFiveSecondsNeverAbort) {
    auto request = BixComunications::GET("/catalog/question");
    // 4900 frames of 0.001 s come to about 4.9 s, so the number of checks made must not matter,
    // only the time they add up to.
    for (int frame = 0; frame < 4900; ++frame) {
        world.step(0.001f);
    }
    EXPECT_FALSE(request->isDone());
    testing_support::FakeWebClient::succeed(*request, "{}");
    world.step(0.001f);
    EXPECT_FALSE(request->failed());
}

// ---- connection test ----

struct ConnectionCase {
    // No value leaves the request unanswered. Status 0 with a transport error stands for a request
    // that got no HTTP response at all.
    std::optional<testing_support::FakeWebClient::Answer> answer;
    bool connected;
};

class BixComunicationsConnection : public BixComunicationsTest,
                                   public ::testing::WithParamInterface<ConnectionCase> {};

TEST_P(BixComunicationsConnection, ExactlyOneCallbackRunsAndTheDebugLinesAreWritten) {
    placeApp(/*debug=*/true);
    web->setResponder([](const WebRequest&) { return GetParam().answer; });
    Host& caller = world.createObject("Caller")->addComponent<Host>();
    int ok = 0;
    int failed = 0;
    caller.startTask(BixComunications::CheckInternetConnection([&] { ++ok; }, [&] { ++failed; }));
    ASSERT_TRUE(stepUntil([&] { return ok + failed > 0; }));
    // One more frame after the first callback, so that a second callback arriving late would be
    // counted too.
    world.step(kFrame);
    EXPECT_EQ(ok, GetParam().connected ? 1 : 0);
    EXPECT_EQ(failed, GetParam().connected ? 0 : 1);

    auto request = web->last();
    EXPECT_EQ(request->url(), "http://site.example.test/");
    EXPECT_FALSE(request->isPost());
    // Unlike GET and POST, the connection test sends no app token to the site it asks.
    EXPECT_TRUE(request->headers().empty());
    EXPECT_EQ(log.count(LogLevel::Info, "Checking Internet connection..."), 1);
    if (GetParam().connected) {
        EXPECT_EQ(log.count(LogLevel::Info, "Internet connection found!"), 1);
    } else {
        EXPECT_EQ(log.count(LogLevel::Error, "Internet connection error: " + request->error()), 1);
    }
}

// The page itself is not looked at: 200 with any text and 204 with none both count as connected. A
// 404 or 500 counts as no connection, although a server did answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, BixComunicationsConnection,
    ::testing::Values(
        ConnectionCase{testing_support::FakeWebClient::Answer{200, "<html>any page</html>", {}}, true},
        ConnectionCase{testing_support::FakeWebClient::Answer{204, "", {}}, true},
        ConnectionCase{testing_support::FakeWebClient::Answer{404, "missing", {}}, false},
        ConnectionCase{testing_support::FakeWebClient::Answer{500, "", {}}, false},
        ConnectionCase{testing_support::FakeWebClient::Answer{0, "", "Could not resolve host"}, false}),
    [](const auto& testCase) {
        const auto& answer = testCase.param.answer;
        if (!answer) {
            return std::string("NoAnswer");
        }
        // The transport error is added to the name only where there is one, giving "Status404" for
        // a plain status.
        return "Status" + std::to_string(answer->status) +
               (answer->transportError.empty() ? ""
                                               : "_" + testing_support::CaseName(answer->transportError));
    });

TEST_F(BixComunicationsTest,
       TheConnectionTestFailsOnceMoreThanTheTimeLimitHasPassedAndLogsNothingWithoutDebug) {
    placeApp(/*debug=*/false);
    Host& caller = world.createObject("Caller")->addComponent<Host>();
    int ok = 0;
    int failed = 0;
    caller.startTask(BixComunications::CheckInternetConnection([&] { ++ok; }, [&] { ++failed; }));
    // The task has already run up to its first wait inside startTask, so its request is the last
    // one sent.
    const std::shared_ptr<WebRequest> test = web->last();
    // The first check counts only up to the frame of the call, so six steps give 5 s, which is at
    // the limit but not over it. The seventh step brings the count to 6 s and aborts.
    for (int frame = 0; frame < 6; ++frame) {
        world.step(1.0f);  // five seconds counted, not more
    }
    EXPECT_EQ(ok + failed, 0);
    EXPECT_FALSE(test->isDone());
    world.step(1.0f);
    world.step(kFrame);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(test->error(), WebRequest::kAbortedError);
    // Without debug mode even the error line of a failed test is left out.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(BixComunicationsTest, AConnectionTestAnsweredWithinTheTimeLimitSucceeds) {
    Host& caller = world.createObject("Caller")->addComponent<Host>();
    int ok = 0;
    caller.startTask(BixComunications::CheckInternetConnection([&] { ++ok; }, {}));
    // The same six steps as in the test before, so the answer comes with exactly 5 s counted, the
    // last moment at which it is still accepted.
    for (int frame = 0; frame < 6; ++frame) {
        world.step(1.0f);
    }
    testing_support::FakeWebClient::succeed(*web->last(), "ok");
    world.step(kFrame);
    EXPECT_EQ(ok, 1);
}

TEST_F(BixComunicationsTest, AbsentCallbacksAreSkipped) {
    web->setResponder([](const WebRequest&) { return testing_support::FakeWebClient::Answer{200, "", {}}; });
    Host& caller = world.createObject("Caller")->addComponent<Host>();
    // With neither callback given nothing reports the outcome, so the task handle is used to see
    // that the task reaches its end.
    engine::TaskHandle task = caller.startTask(BixComunications::CheckInternetConnection({}, {}));
    ASSERT_TRUE(stepUntil([&] { return task.finished(); }));
}

}  // namespace
