// The password recovery requests against a real HTTP server on 127.0.0.1: the replies the callbacks
// get (lists present or absent, failure codes, empty bodies), and none when nothing answers.
#include "engine/net/CurlWebClient.h"
#include "tests/platform/core/PlatformTestFixture.h"
#include "tests/support/TestHttpServer.h"

namespace {

using platform_testing::BixApp;
using platform_testing::PlatformTest;
using testing_support::TestHttpServer;
using Reply = TestHttpServer::Reply;

// Replaces the fake web client with a real one, so requests travel through sockets and the tests
// have to wait for actual network activity.
class RecoveryRequestsTest : public PlatformTest {
  protected:
    RecoveryRequestsTest() {
        engine::WebClient::install(world, curl);
        // The app is already placed when this runs, since members are initialised before the
        // constructor body. The address must therefore be read when a request is made, which the
        // "Refused" case below also relies on.
        world.settings().set("platform.developmentServer", server.origin());
    }
    void answer(int status, const std::string& body) {
        // The parameters are captured by copy because the server calls the handler after this
        // function has returned. The same reply goes to whatever path is requested.
        server.setHandler([=](const TestHttpServer::Request&) { return Reply::answer(status, body); });
    }
    // Steps the world until the condition holds, giving up after 3000 frames, which is 46.875
    // seconds of frame time. The condition is evaluated repeatedly and once more at the end, so it
    // must have no side effects.
    template <class Predicate>
    bool stepWithNetwork(Predicate holds) {
        for (int i = 0; i < 3000 && !holds(); ++i) {
            curl->waitForActivity(10);
            world.step(1.0f / 64.0f);
        }
        return holds();
    }

    TestHttpServer server;
    std::shared_ptr<engine::CurlWebClient> curl = std::make_shared<engine::CurlWebClient>();
    // Placed during member initialisation, after the server and the client have been created.
    BixApp& app = placeApp();
};

// Separates an empty list from an absent one: a2 arrives as [] and must be present with no
// elements, while qs is not in the reply and must have no value.
TEST_F(RecoveryRequestsTest, ABeginReplyOfTheSecondMethodKeepsItsAnswerListsAndLacksTheQuestions) {
    answer(
        200,
        R"({"s":800,"m":"OK","a1":[{"id":"11","answer":"Rojo","status":"1"}],"a2":[],)"
        R"("a3":[{"id":"31","answer":"Gato","status":"1"},{"id":"32","answer":"Perro","status":"0"}],"tq":2})");
    std::optional<BixApp::RecoverProcessBeginData> reply;
    // Kept apart from reply, so a callback without a record still ends the wait and the test fails
    // on the missing record, not on a timeout.
    bool called = false;
    app.PasswordResetStart("ana", [&](auto r) {
        called = true;
        reply = std::move(r);
    });
    ASSERT_TRUE(stepWithNetwork([&] { return called; }));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->s, 800);
    EXPECT_EQ(reply->tq, 2);
    EXPECT_FALSE(reply->qs);
    ASSERT_TRUE(reply->a1);
    EXPECT_EQ((*reply->a1)[0].answer, "Rojo");
    ASSERT_TRUE(reply->a2);
    EXPECT_TRUE(reply->a2->empty());
    ASSERT_TRUE(reply->a3);
    EXPECT_EQ(reply->a3->size(), 2u);
    // The form must carry the user name and no other field.
    EXPECT_EQ(TestHttpServer::decodeForm(server.requests().at(0).body),
              (engine::WebForm::Fields{{"us", "ana"}}));
}

TEST_F(RecoveryRequestsTest, AGoodEndReplyNamesThePlayerForTheReset) {
    answer(200, R"({"s":800,"m":"OK","player_data":{"id":"42","username":"Ana"}})");
    std::optional<BixApp::RecoverProcessEndData> reply;
    bool called = false;
    app.PasswordResetEndMethod2("ana", "11", "22", "33", [&](auto r) {
        called = true;
        reply = std::move(r);
    });
    ASSERT_TRUE(stepWithNetwork([&] { return called; }));
    // Both levels are optional, so each is checked before player_data is read.
    ASSERT_TRUE(reply && reply->player_data);
    EXPECT_EQ(reply->player_data->id, "42");
    EXPECT_EQ(BixApp::playerData().id, "0");  // recovery changes no player
}

// The client does not compare the two passwords itself. The server's refusal comes with HTTP
// status 200 and is delivered as an ordinary record whose s is 902.
TEST_F(RecoveryRequestsTest, AResetWithTwoDifferentPasswordsIsSentAndItsRefusalDelivered) {
    answer(200, R"({"s":902,"m":"ERROR_902"})");
    std::optional<BixApp::PasswordResetData> reply;
    bool called = false;
    app.PasswordReset("42", "uno", "dos", [&](auto r) {
        called = true;
        reply = std::move(r);
    });
    ASSERT_TRUE(stepWithNetwork([&] { return called; }));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->s, 902);
    EXPECT_EQ(reply->m, "ERROR_902");
}

TEST_F(RecoveryRequestsTest, AnEmptyBodyAnUnreadableBodyAndARefusedConnectionDeliverNoRecord) {
    struct Case {
        std::string name;
        std::function<void()> arrange;
    };
    // "Refused" must stay last: it redirects the server address for the shared app, and nothing
    // sets it back.
    const std::vector<Case> cases{
        {"EmptyBody", [&] { answer(200, ""); }},
        {"HtmlBody", [&] { answer(404, "<html>Not found</html>"); }},
        {"Refused",
         [&] { world.settings().set("platform.developmentServer", TestHttpServer::refusingOrigin()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        int calls = 0;
        // Starts as true, so the false expected below can only come from the callback. A failure
        // is thus reported by calling back with an empty optional, not by staying silent.
        bool record = true;
        app.PasswordResetEndMethod1("ana", 2, "rojo", [&](auto r) {
            ++calls;
            record = r.has_value();
        });
        ASSERT_TRUE(stepWithNetwork([&] { return calls > 0; }));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(record);
    }
    EXPECT_TRUE(log.lines().empty() || !log.contains("Wrong string coming from the server"));
}

}  // namespace
