// The two panels that choose who plays end the same way once they have gone: online, the trophy
// request, its trophies and the recommendations; offline, the platform's offline start. Each case
// takes a pair of paths, one through the log-in panel and one through the active-session panel, to
// the moment their panel begins to go, then writes what follows into a journal frame by frame (log
// lines, requests sent, the trophies panel showing, the platform starting); the two journals must
// be the same, and hold the hand-over.
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixComunications.h"
#include "platform/services/BixAppPluginBridge.h"
#include "tests/platform/ui/PanelsFixture.h"

#include <algorithm>
#include <ostream>

namespace {

using panels_testing::PanelsTest;
using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::UI::PanelBase;

constexpr const char* kPlayer =
    R"({"id":"42","username":"Ana","password":"","avatar":"","edad":"7","status":"1"})";

// One run of the platform with its UI, the platform manager in debug mode (so that the trophy
// request logs what it sends).
class HandOverRun : public PanelsTest {
  public:
    HandOverRun() { BixApp::Instance()->debug = true; }
    void TestBody() override {}

    // Answers the connection test as up or down; online, the web service answers the log-in with Ana
    // and the trophy request with three trophies, and has nothing else (so the catalogs the panels
    // ask for at start-up have failed long before any panel goes).
    void service(bool online) {
        web->setResponder([online](const engine::WebRequest& request)
                              -> std::optional<testing_support::FakeWebClient::Answer> {
            const std::string& url = request.url();
            if (!online) {
                return testing_support::FakeWebClient::Answer{0, "", "Could not resolve host"};
            }
            if (url.find(Vorsa::Framework::Managers::BixComunications::kBasePath) == std::string::npos) {
                return testing_support::FakeWebClient::Answer{200, "<html></html>", {}};
            }
            if (url.find("/user/session") != std::string::npos) {
                return testing_support::FakeWebClient::Answer{
                    200, std::string(R"({"s":200,"m":"SUCCESS_200","player_data":)") + kPlayer + "}", {}};
            }
            if (url.find("/game/trophies") != std::string::npos) {
                return testing_support::FakeWebClient::Answer{200, R"({"s":200,"m":"","trophies":3})", {}};
            }
            return testing_support::FakeWebClient::Answer{404, "", {}};
        });
    }

    // ---- the paths to a panel that begins to go ----
    PanelBase& logIn() {
        auto& login = *ui->loginPanel.get();
        login.Show(0.0f);
        seconds(1.0f);
        login.userNameField->setText("Ana");
        login.passwordField->setText("secreto");
        login.Login();
        return login;
    }
    // Offline, the log-in's reply carries no record and the panel closes itself.
    PanelBase& logInWithoutReply() { return logIn(); }
    PanelBase& closeLogIn() {
        auto& login = *ui->loginPanel.get();
        login.Show(0.0f);
        seconds(1.0f);
        login.Close();
        return login;
    }
    PanelBase& offerAna() {
        const BixApp::LoggedUserData account(BixApp::PlayerData("42", "Ana"), "2019-03-07 09:05:00");
        Vorsa::Framework::Managers::BixAppPluginBridge::SetLoggedUserInfo(
            Vorsa::Framework::Utils::VorsaSerialization::ToJson(account));
        auto& session = *ui->activeSessionPanel.get();
        session.Show(0.0f);
        seconds(1.0f);
        return session;
    }
    PanelBase& confirmAna() {
        auto& session = static_cast<Vorsa::Framework::UI::ActiveSessionPanel&>(offerAna());
        session.ConfirmUser();
        return session;
    }
    PanelBase& denyAna() {
        auto& session = static_cast<Vorsa::Framework::UI::ActiveSessionPanel&>(offerAna());
        session.DenyUser();
        return session;
    }

    // Waits for the panel to begin to go, then journals the next three seconds.
    std::vector<std::string> handOver(PanelBase& panel) {
        EXPECT_TRUE(stepUntil([&panel] { return !panel.IsShown(); })) << "the panel never went";
        log.clear();
        std::size_t requests = web->sent().size();
        bool trophies = false;
        bool initialized = BixApp::isInitialized();
        std::vector<std::string> journal;
        for (int frame = 0; frame < 192; ++frame) {
            world.step(1.0f / 64.0f);
            for (const auto& line : log.lines()) {
                journal.push_back("log " + line.text);
            }
            log.clear();
            for (; requests < web->sent().size(); ++requests) {
                const std::string& url = web->sent()[requests]->url();
                const std::size_t host = url.find("://");
                const std::size_t path = host == std::string::npos ? 0 : url.find('/', host + 3);
                journal.push_back("request " + url.substr(std::min(path, url.size())));
            }
            if (!trophies && ui->trophiesPanel->IsShown()) {
                trophies = true;
                journal.push_back("trophies " + ui->trophiesPanel->trophiesAmount->text());
            }
            if (!initialized && BixApp::isInitialized()) {
                initialized = true;
                journal.push_back(std::string("initialized ") +
                                  (BixApp::internetAvailable ? "online" : "offline") + " for player " +
                                  BixApp::currentGameSesion.value_or(BixApp::GameSessionData{}).player_id);
            }
        }
        return journal;
    }
};

struct HandOverCase {
    const char* name;
    bool online;
    PanelBase& (HandOverRun::*logInPath)();
    PanelBase& (HandOverRun::*sessionPath)();
    const char* handOver;  // an entry that both journals hold
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << c.name;
}

class SignInHandOverTest : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(SignInHandOverTest, BothPanelsHandOverTheSameWay) {
    const HandOverCase& c = GetParam();
    std::vector<std::string> byLogIn;
    {
        HandOverRun run;
        run.service(c.online);
        byLogIn = run.handOver((run.*c.logInPath)());
    }
    EXPECT_NE(std::find(byLogIn.begin(), byLogIn.end(), c.handOver), byLogIn.end())
        << ::testing::PrintToString(byLogIn);
    HandOverRun run;
    run.service(c.online);
    EXPECT_EQ(run.handOver((run.*c.sessionPath)()), byLogIn);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SignInHandOverTest,
    ::testing::Values(HandOverCase{"Online", true, &HandOverRun::logIn, &HandOverRun::confirmAna,
                                   "trophies 3"},
                      HandOverCase{"Offline", false, &HandOverRun::closeLogIn, &HandOverRun::denyAna,
                                   "initialized offline for player 0"},
                      HandOverCase{"OfflineWithoutReply", false, &HandOverRun::logInWithoutReply,
                                   &HandOverRun::denyAna, "initialized offline for player 0"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
