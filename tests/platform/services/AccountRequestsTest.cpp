// The account requests: what log-in and deletion deliver for each kind of reply, what they make of
// the current player and the active session, and what registration delivers.
#include "framework/serialization/VorsaSerialization.h"
#include "platform/services/BixAppPluginBridge.h"
#include "tests/platform/core/PlatformTestFixture.h"

namespace {

using engine::LogLevel;
using platform_testing::BixApp;
using platform_testing::PlatformTest;
using testing_support::FakeWebClient;
using Vorsa::Framework::Managers::BixAppPluginBridge;
using Vorsa::Framework::Utils::VorsaSerialization;
using LoginCallback = Vorsa::Framework::Delegates::SimpleDelegate<std::optional<BixApp::UserLoginData>>;

// Sets a canned reply, starts an account request, steps the engine until the callback has run, and
// then reads the static current player and the active session. Log-in and deletion share one test
// body and one reply table, since both are expected to treat a reply alike. Registration has its
// own table, because it must leave player and session as they were. This player text is compared
// character by character with the stored session, so its field order and spacing matter.
constexpr const char* kPlayer42 =
    R"({"id":"42","username":"Ana","password":"","avatar":"gato","edad":"7","status":"1"})";

class AccountTest : public PlatformTest {
  protected:
    // The folder lies in this test's temporary directory, so a session written by one case is not
    // found by the next.
    AccountTest() { world.settings().set("platform.sharedDataDir", (data.path() / "shared").string()); }

    // Answers every request with this reply, or fails it when transportError is set.
    void answerWith(long status, const std::string& body, const std::string& transportError = {}) {
        // The responder runs later, when the engine handles the request, so it captures copies;
        // references to the body or error could point at temporaries that are gone by then.
        web->setResponder([=](const engine::WebRequest&) {
            return FakeWebClient::Answer{status, body, transportError};
        });
    }
};

// ---- log-in and deletion ----

struct SessionReplyCase {
    std::string name;
    long status;
    std::string body;
    std::string transportError;
    bool delivered;        // the callback gets a record
    // The test starts with player 7, so "7" means untouched, "42" taken from the reply, and "0"
    // reset to no player.
    std::string playerId;  // the current player afterwards
    bool sessionWritten;   // the active session holds the reply's player
    bool wrongStringLine;  // "Wrong string coming from the server" is written once
};

// GoogleTest prints parameters with this operator, so a failure names the case.
std::ostream& operator<<(std::ostream& out, const SessionReplyCase& c) {
    return out << c.name;
}

struct SessionOperation {
    std::string name;
    // Both operations are brought to one signature, so the same test body can start either of
    // them.
    std::function<void(BixApp&, LoginCallback)> start;
};

std::ostream& operator<<(std::ostream& out, const SessionOperation& o) {
    return out << o.name;
}

class SessionReplyTest
    : public AccountTest,
      public ::testing::WithParamInterface<std::tuple<SessionOperation, SessionReplyCase>> {};

TEST_P(SessionReplyTest, TheReplyDecidesTheRecordThePlayerAndTheActiveSession) {
    const auto& [operation, c] = GetParam();
    BixApp& app = placeApp();
    BixApp::SetPlayerData(BixApp::PlayerData("7", "Eva"));
    answerWith(c.status, c.body, c.transportError);
    int calls = 0;
    std::optional<BixApp::UserLoginData> delivered;
    operation.start(app, [&](std::optional<BixApp::UserLoginData> reply) {
        ++calls;
        delivered = std::move(reply);
    });
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }));
    // One more frame after the first call gives a repeated callback the chance to show up in the
    // count.
    world.step(0.1f);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(delivered.has_value(), c.delivered);
    EXPECT_EQ(BixApp::playerData().id, c.playerId);
    EXPECT_EQ(log.count(LogLevel::Warning, "Wrong string coming from the server"), c.wrongStringLine ? 1 : 0);
    const std::string session = BixAppPluginBridge::GetLoggedUserInfo();
    if (c.sessionWritten) {
        // The log-in date is the fixture's chosen now, 2019-03-07 09:05:00, which makes the whole
        // session text predictable.
        EXPECT_EQ(session, std::string(R"({"playerData":)") + kPlayer42 +
                               R"(,"date_lastLogin":"2019-03-07 09:05:00"})");
    } else {
        EXPECT_EQ(session, "");
    }
}

const std::vector<SessionOperation> kSessionOperations{
    {"LogIn", [](BixApp& app, LoginCallback cb) { app.UserLogin("ana", "pw", std::move(cb)); }},
    {"Deletion", [](BixApp& app, LoginCallback cb) { app.DeleteUser("ana", "pw", std::move(cb)); }},
};

// What counts is whether the body can be read, not the HTTP status: a 500 with a readable player
// still sets player 42 and the session. An unusable player id (a number, empty or absent) makes
// the whole reply unreadable, so player 7 stays and the warning is written. An empty body gives no
// record either, but no warning. A readable reply without a player is delivered, resets the player
// to "0" and writes no session.
const std::vector<SessionReplyCase> kSessionReplies{
    {"NoConnection", 0, "", "Could not resolve host", false, "7", false, false},
    {"EmptyBody", 200, "", "", false, "7", false, false},
    {"UnreadableBody", 200, "<html><body>Bad gateway</body></html>", "", false, "7", false, true},
    {"TruncatedBody", 200, R"({"s":200,"m":"OK","player_data":{"id":"4)", "", false, "7", false, true},
    {"BlockedWithoutPlayer", 201, R"({"s":201,"m":"ERROR_201"})", "", true, "0", false, false},
    {"OkWithPlayer", 200, std::string(R"({"s":200,"m":"OK","player_data":)") + kPlayer42 + "}", "", true,
     "42", true, false},
    {"PlayerIdANumber", 200, R"({"s":200,"m":"OK","player_data":{"id":41,"username":"Ana"}})", "", false, "7",
     false, true},
    {"PlayerIdEmpty", 200, R"({"s":200,"m":"OK","player_data":{"id":"","username":"Ana"}})", "", false, "7",
     false, true},
    {"PlayerWithoutId", 200, R"({"s":200,"m":"OK","player_data":{"username":"Ana"}})", "", false, "7", false,
     true},
    {"ErrorStatusWithPlayer", 500,
     std::string(R"({"s":203,"m":"ERROR_203","player_data":)") + kPlayer42 + "}", "", true, "42", true,
     false},
};

// Each of the 2 operations meets each of the 10 replies, which makes 20 tests with names such as
// LogIn_EmptyBody.
INSTANTIATE_TEST_SUITE_P(Replies, SessionReplyTest,
                         ::testing::Combine(::testing::ValuesIn(kSessionOperations),
                                            ::testing::ValuesIn(kSessionReplies)),
                         [](const auto& param) {
                             return std::get<0>(param.param).name + "_" + std::get<1>(param.param).name;
                         });

TEST_F(AccountTest, ALogInWithoutACallbackStillSetsThePlayerAndTheActiveSession) {
    BixApp& app = placeApp();
    answerWith(200, std::string(R"({"s":200,"m":"OK","player_data":)") + kPlayer42 + "}");
    app.UserLogin("ana", "pw", {});
    // Without a callback there is nothing to signal the end, so the wait is on the effect itself,
    // the new current player.
    ASSERT_TRUE(stepUntil([&] { return BixApp::playerData().id == "42"; }));
    const auto session =
        VorsaSerialization::FromJson<BixApp::LoggedUserData>(BixAppPluginBridge::GetLoggedUserInfo());
    ASSERT_TRUE(session.record());
    EXPECT_EQ(session.record()->playerData.username, "Ana");
}

TEST_F(AccountTest, TheLastReplyToArriveDecidesTheCurrentPlayer) {
    BixApp& app = placeApp();
    // No responder is set in this test, so both requests stay open and the test decides the order
    // of the replies.
    app.UserLogin("ana", "pw", {});
    app.DeleteUser("leo", "pw", {});
    auto sent = web->sent();
    ASSERT_EQ(sent.size(), 2u);
    // The deletion, sent second, is answered first and sets player 9. The log-in's reply then
    // arrives and sets player 8, so order of arrival wins over order of sending.
    FakeWebClient::succeed(*sent[1], R"({"s":200,"m":"OK","player_data":{"id":"9","username":"Leo"}})");
    world.step(0.1f);
    FakeWebClient::succeed(*sent[0], R"({"s":200,"m":"OK","player_data":{"id":"8","username":"Ana"}})");
    world.step(0.1f);
    EXPECT_EQ(BixApp::playerData().id, "8");
}

TEST_F(AccountTest, NoPasswordReachesALogLine) {
    BixApp& app = placeApp(/*debug=*/true);
    // Debug output is on and the reply is unreadable, so both the extra debug lines and the
    // warning about the reply get a chance to leak the password.
    answerWith(200, "<html>oops</html>");
    bool done = false;
    app.UserLogin("ana", "s3cret-pass", [&](auto) { done = true; });
    ASSERT_TRUE(stepUntil([&] { return done; }));
    EXPECT_FALSE(log.contains("s3cret-pass"));
}

// ---- registration ----

struct RegistrationCase {
    std::string name;
    long status;
    std::string body;
    std::string transportError;
    std::optional<std::int32_t> code;  // the delivered record's s, none for no record
};

std::ostream& operator<<(std::ostream& out, const RegistrationCase& c) {
    return out << c.name;
}

class RegistrationReplyTest : public AccountTest, public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(RegistrationReplyTest, TheCallbackGetsTheRecordOrNoneAndNothingElseChanges) {
    const RegistrationCase& c = GetParam();
    BixApp& app = placeApp();
    answerWith(c.status, c.body, c.transportError);
    int calls = 0;
    std::optional<BixApp::UserRegistrationData> delivered;
    app.UserRegistration("ana", "a", "b", 1, "azul", 2, "7", true, [&](auto reply) {
        ++calls;
        delivered = std::move(reply);
    });
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    // Comparing optionals checks two things at once: whether a record came, and which code it
    // carries.
    EXPECT_EQ(delivered ? std::optional<std::int32_t>(delivered->s) : std::nullopt, c.code);
    // This holds for the Registered case too, although its reply contains player 5: registering
    // does not log the player in.
    EXPECT_EQ(BixApp::playerData().id, "0");
    EXPECT_EQ(BixAppPluginBridge::GetLoggedUserInfo(), "");
    // An unreadable registration reply gives no record and, unlike log-in and deletion, does not
    // write this warning.
    EXPECT_FALSE(log.contains("Wrong string coming from the server"));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RegistrationReplyTest,
    ::testing::Values(RegistrationCase{"NoConnection", 0, "", "Connection refused", std::nullopt},
                      RegistrationCase{"UnreadableBody", 200, "<html></html>", "", std::nullopt},
                      RegistrationCase{"PasswordsDiffer", 200, R"({"s":302,"m":"ERROR_302"})", "", 302},
                      RegistrationCase{"Registered", 200,
                                       R"({"s":300,"m":"OK","player_data":{"id":"5","username":"Ana"}})", "",
                                       300}),
    [](const auto& param) { return param.param.name; });

}  // namespace
