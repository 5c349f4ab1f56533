// What each request of the platform manager sends: its method, its path under the service's base URL
// and its form fields in order, as a standard form decoder reads the body; started through the
// operation and through its stepped task alone, and over a real socket to a server on 127.0.0.1.
#include "engine/net/CurlWebClient.h"
#include "engine/net/WebForm.h"
#include "platform/core/BixComunications.h"
#include "tests/platform/core/PlatformTestFixture.h"
#include "tests/support/TestHttpServer.h"

#include <functional>

namespace {

using platform_testing::BixApp;
using platform_testing::PlatformTest;
using testing_support::TestHttpServer;
using Vorsa::Framework::Managers::BixComunications;
using Fields = engine::WebForm::Fields;

// Each row is run three ways: start goes through the placed app's own operation, task builds the
// stepped task directly, and start runs again over a real socket. The expected method, path and
// fields are the same for all three, so changing an operation without its task, or the reverse,
// fails one of the tests.
struct FormCase {
    std::string name;
    std::function<void(BixApp&)> start;
    std::function<engine::Task()> task;  // the operation's stepped task, started on the manager
    bool post;
    std::string path;
    Fields fields;
};

// GoogleTest finds this through the argument's namespace and prints the row's name when a test
// fails; without it, it would dump the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FormCase& c) {
    return out << c.name;
}

// The rows live in a function-local static, built once at the first call, so both suites below
// read the same table whatever the order of static initialization. Row names become test names, so
// they must be unique and hold only letters, digits or underscores.
const std::vector<FormCase>& FormCases() {
    // The values are picked to expose encoding and mix-ups. The password p4ss&= holds a form's own
    // separators: sent unescaped, it would split at the ampersand and come back as ps=p4ss plus a
    // stray field. The answer with a space checks that spaces survive, the differing passwords uno
    // and dos would reveal swapped psa and psb, and the two registrations fix the spellings True
    // and False for the accepted flag.
    static const std::vector<FormCase> cases{
        {"LogIn",
         [](BixApp& a) { a.UserLogin("ana", "p4ss&=", {}); },
         [] { return BixApp::UserLoginTask("ana", "p4ss&=", {}); },
         true,
         "/user/session",
         {{"us", "ana"}, {"ps", "p4ss&="}}},
        {"Registration",
         [](BixApp& a) { a.UserRegistration("ana", "uno", "dos", 3, "Firulais perro", 2, "7", false, {}); },
         [] {
             return BixApp::UserRegistrationTask("ana", "uno", "dos", 3, "Firulais perro", 2, "7", false, {});
         },
         true,
         "/user/register",
         {{"us", "ana"},
          {"psa", "uno"},
          {"psb", "dos"},
          {"qs", "3"},
          {"aw", "Firulais perro"},
          {"gn", "2"},
          {"ed", "7"},
          {"pp", "False"}}},
        {"RegistrationWithPrivacyAccepted",
         [](BixApp& a) { a.UserRegistration("leo", "x", "x", 1, "azul", 1, "10", true, {}); },
         [] { return BixApp::UserRegistrationTask("leo", "x", "x", 1, "azul", 1, "10", true, {}); },
         true,
         "/user/register",
         {{"us", "leo"},
          {"psa", "x"},
          {"psb", "x"},
          {"qs", "1"},
          {"aw", "azul"},
          {"gn", "1"},
          {"ed", "10"},
          {"pp", "True"}}},
        {"Deletion",
         [](BixApp& a) { a.DeleteUser("ana", "p", {}); },
         [] { return BixApp::DeleteUserTask("ana", "p", {}); },
         true,
         "/user/delete",
         {{"us", "ana"}, {"ps", "p"}}},
        {"RecoveryBegin",
         [](BixApp& a) { a.PasswordResetStart("ana", {}); },
         [] { return BixApp::PasswordResetStartTask("ana", {}); },
         true,
         "/user/recover/begin",
         {{"us", "ana"}}},
        {"RecoveryEndByQuestion",
         [](BixApp& a) { a.PasswordResetEndMethod1("ana", 2, "rojo", {}); },
         [] { return BixApp::PasswordResetEndMethod1Task("ana", 2, "rojo", {}); },
         true,
         "/user/recover/end",
         {{"us", "ana"}, {"tq", "1"}, {"qs", "2"}, {"aw", "rojo"}}},
        {"RecoveryEndByThreeAnswers",
         [](BixApp& a) { a.PasswordResetEndMethod2("ana", "11", "22", "33", {}); },
         [] { return BixApp::PasswordResetEndMethod2Task("ana", "11", "22", "33", {}); },
         true,
         "/user/recover/end",
         {{"us", "ana"}, {"tq", "2"}, {"a1", "11"}, {"a2", "22"}, {"a3", "33"}}},
        {"PasswordReset",
         [](BixApp& a) { a.PasswordReset("42", "nueva", "otra", {}); },
         [] { return BixApp::PasswordResetTask("42", "nueva", "otra", {}); },
         true,
         "/user/reset",
         {{"pi", "42"}, {"psa", "nueva"}, {"psb", "otra"}}},
        {"Terms",
         [](BixApp& a) { a.GetTerms({}); },
         [] { return BixApp::GetTermsTask({}); },
         false,
         "/catalog/terms",
         {}},
        {"PrivacyPolicy",
         [](BixApp& a) { a.GetPrivacyPolicy({}); },
         [] { return BixApp::GetPrivacyPolicyTask({}); },
         false,
         "/catalog/privacy",
         {}},
        {"SecurityQuestions",
         [](BixApp& a) { a.GetSecurityQuestions({}); },
         [] { return BixApp::GetSecurityQuestionsTask({}); },
         false,
         "/catalog/question",
         {}},
        {"Recommendations",
         [](BixApp& a) { a.GetGameRecommendationsOnline(); },
         [] { return BixApp::GameRecommendationsOnlineTask("android", 12); },
         true,
         "/game/recomendations",
         {{"so", "android"}, {"game_id", "12"}}},
        {"TrophiesOfTheDefaultPlayer",
         [](BixApp& a) { a.getTrophies(); },
         [] { return BixApp::TrophiesTask("12", "0"); },
         true,
         "/game/trophies",
         {{"game_id", "12"}, {"player_id", "0"}}},
        {"VersionCheck",
         [](BixApp& a) { a.GameVersionUpdate({}); },
         [] { return BixApp::GameVersionUpdateTask("android", 12, "1.0.3", {}); },
         true,
         "/game/validate_version",
         {{"so", "android"}, {"game_id", "12"}, {"version", "1.0.3"}}},
    };
    return cases;
}

// Runs against the fixture's recording web client and gives no reply, so these tests cover only
// what is sent, not what is done with an answer.
class RequestFormsTest : public PlatformTest, public ::testing::WithParamInterface<FormCase> {
  protected:
    // The version check row expects 1.0.3 in its version field, and the operation is not passed it
    // as an argument, so the device has to report it before the request is made.
    RequestFormsTest() { world.device().appVersion = "1.0.3"; }

    // An ASSERT in a helper returns only from the helper, not from the calling test. Both callers
    // therefore make this their last statement, and a new caller should not go on to use the
    // request afterwards.
    void expectSent(const FormCase& c) {
        ASSERT_EQ(web->sent().size(), 1u);
        const auto request = web->last();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->url(), BixComunications::currentURL() + c.path);
        EXPECT_EQ(request->isPost(), c.post);
        // For the GET rows the expected list is empty, so this also checks that their body decodes
        // to no fields at all.
        EXPECT_EQ(TestHttpServer::decodeForm(request->body()), c.fields);
        // The size is asserted before the first header is indexed. Only the header's name is
        // compared here; its value is compared in the socket test.
        ASSERT_EQ(request->headers().size(), 1u);
        EXPECT_EQ(request->headers()[0].first, "X-bixbixbix-app-token");
    }
};

// No frame is stepped between the start and the check, so the operation must send its request
// before it returns.
TEST_P(RequestFormsTest, TheOperationSendsItsPathAndFieldsInOrder) {
    BixApp& app = placeApp();
    GetParam().start(app);
    expectSent(GetParam());
}

// Here the arguments come from the row instead of the app's state: the trophies task, for
// instance, is handed 12 and 0, while the operation has to find the same two values itself. The
// request must again leave during the start, with no frame stepped.
TEST_P(RequestFormsTest, ItsSteppedTaskStartedAloneSendsTheSame) {
    BixApp& app = placeApp();
    app.startTask(GetParam().task());
    expectSent(GetParam());
}

// The same operations over a real socket, as a standard HTTP server and form decoder see them.
class RequestFormsServerTest : public PlatformTest, public ::testing::WithParamInterface<FormCase> {
  protected:
    // Members are built before this body runs, so the server can already give its origin. Both the
    // real client and the address must be in place before a test starts an operation.
    RequestFormsServerTest() {
        world.device().appVersion = "1.0.3";
        engine::WebClient::install(world, curl);
        world.settings().set("platform.developmentServer", server.origin());
    }

    // Declared before the client, so the fixture lets go of its reference to the client before the
    // server is destroyed.
    TestHttpServer server;
    std::shared_ptr<engine::CurlWebClient> curl = std::make_shared<engine::CurlWebClient>();
};

TEST_P(RequestFormsServerTest, TheServerReceivesThePathTheFieldsAndOneTokenHeader) {
    const FormCase& c = GetParam();
    BixApp& app = placeApp();
    c.start(app);
    // Frames go on until the app has no running task. The limit of 3000 frames, 3000 / 64 = about
    // 47 seconds of game time, keeps a request that never ends from hanging the test.
    for (int i = 0; i < 3000 && app.runningTaskCount() > 0; ++i) {
        curl->waitForActivity(10);
        world.step(1.0f / 64.0f);
    }
    const auto received = server.requests();
    // At least one, not exactly one, because an operation may send more after its reply, as
    // getTrophies does with the recommendations. The first entry is the operation's own request.
    ASSERT_GE(received.size(), 1u);
    EXPECT_EQ(received[0].method, c.post ? "POST" : "GET");
    EXPECT_EQ(received[0].target, std::string(BixComunications::kBasePath) + c.path);
    EXPECT_EQ(TestHttpServer::decodeForm(received[0].body), c.fields);
    // The count is checked apart from the value, since looking up one value would not reveal a
    // token header sent twice.
    EXPECT_EQ(received[0].headerCount("X-bixbixbix-app-token"), 1);
    EXPECT_EQ(received[0].header("X-bixbixbix-app-token"), BixComunications::BIX_APP_TOKEN());
}

// The fourteen rows each become one test here, named after the row.
INSTANTIATE_TEST_SUITE_P(Requests, RequestFormsServerTest, ::testing::ValuesIn(FormCases()),
                         [](const auto& param) { return param.param.name; });

// The prefix may be repeated because the suite differs. With two test bodies, the fourteen rows
// give twenty-eight tests.
INSTANTIATE_TEST_SUITE_P(Requests, RequestFormsTest, ::testing::ValuesIn(FormCases()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
