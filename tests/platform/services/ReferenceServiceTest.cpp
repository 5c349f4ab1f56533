// Every request against the local reference web service, started as a real process on a loopback
// port: a child registers, logs in, sees the catalogs, trophies, recommendations and version check,
// recovers the password by the first method, logs in with the new one and deletes the account.
#include "engine/net/CurlWebClient.h"
#include "platform/services/BixAppPluginBridge.h"
#include "tests/game/ReferenceServiceProcess.h"
#include "tests/platform/services/RecommendationsFixture.h"

namespace {

using platform_testing::BixApp;
using platform_testing::RecommendationsScene;
using Vorsa::Framework::Managers::BixAppPluginBridge;
template <class T>
using Callback = Vorsa::Framework::Delegates::SimpleDelegate<T>;

class ReferenceServiceTest : public RecommendationsScene {
  protected:
    // The service hashes passwords and may answer slowly on a busy machine: short frames give each
    // request many frames of real waiting before its game-time limit is reached.
    static constexpr float kFrameTime = 0.002f;
    static constexpr int kFrameLimit = 6000;

    ReferenceServiceTest() {
        engine::WebClient::install(world, curl);
        world.settings().set("platform.developmentServer", service.origin());
        app->gameID = 0;  // the service's own game
    }

    // Starts an operation and steps frames until its callback has delivered.
    template <class T>
    T run(const std::function<void(Callback<T>)>& start) {
        std::optional<T> delivered;
        start([&](T value) { delivered = std::move(value); });
        for (int i = 0; i < kFrameLimit && !delivered; ++i) {
            curl->waitForActivity(10);
            world.step(kFrameTime);
        }
        EXPECT_TRUE(delivered);
        return delivered.value_or(T{});
    }
    // Steps frames until the predicate holds.
    bool stepUntilHolds(const std::function<bool()>& holds) {
        for (int i = 0; i < kFrameLimit && !holds(); ++i) {
            curl->waitForActivity(10);
            world.step(kFrameTime);
        }
        return holds();
    }

    std::shared_ptr<engine::CurlWebClient> curl = std::make_shared<engine::CurlWebClient>();
    game_testing::ReferenceServiceProcess service{data.path() / "service", data.path() / "service.log"};
};

TEST_F(ReferenceServiceTest, AChildGoesThroughEveryRequestOfTheClient) {
    ASSERT_TRUE(service.running());
    using Login = std::optional<BixApp::UserLoginData>;

    const auto questions = run<BixApp::SecurityCuestionData>([&](auto cb) { app->GetSecurityQuestions(cb); });
    ASSERT_TRUE(questions.cat_question);
    ASSERT_EQ(questions.cat_question->size(), 4u);
    EXPECT_FALSE(run<BixApp::TermsData>([&](auto cb) { app->GetTerms(cb); }).terms_en.empty());
    EXPECT_FALSE(run<BixApp::PrivacyData>([&](auto cb) { app->GetPrivacyPolicy(cb); }).privacy_fr.empty());

    const auto registered = run<std::optional<BixApp::UserRegistrationData>>(
        [&](auto cb) { app->UserRegistration("nina", "Secreto1", "Secreto1", 1, "azul", 2, "7", true, cb); });
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->s, 300);

    const Login wrong = run<Login>([&](auto cb) { app->UserLogin("nina", "otra", cb); });
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->s, 203);
    const Login login = run<Login>([&](auto cb) { app->UserLogin("nina", "Secreto1", cb); });
    ASSERT_TRUE(login && login->player_data);
    EXPECT_EQ(login->s, 200);
    EXPECT_EQ(BixApp::userName(), "nina");
    EXPECT_NE(BixAppPluginBridge::GetLoggedUserInfo().find("\"username\":\"nina\""), std::string::npos);

    // No trophies yet: play starts at once, and the online list is asked for and filled.
    app->getTrophies();
    ASSERT_TRUE(stepUntilHolds([] { return BixApp::isInitialized(); }));
    // The slots' pictures download side by side, and the list counts as available once any one has
    // arrived: wait for the first slot's own picture.
    ASSERT_TRUE(stepUntilHolds([&] { return online->game[0].image->texture() != nullptr; }));
    EXPECT_TRUE(online->AvailableRecommendationsOnline());
    EXPECT_FALSE(online->game[0].name->text().empty());

    const auto version = run<BixApp::GameVersionUpdateData>([&](auto cb) { app->GameVersionUpdate(cb); });
    EXPECT_EQ(version.m, "No hay version nueva");
    EXPECT_FALSE(version.version);

    const auto begin = run<std::optional<BixApp::RecoverProcessBeginData>>(
        [&](auto cb) { app->PasswordResetStart("nina", cb); });
    ASSERT_TRUE(begin);
    EXPECT_EQ(begin->s, 800);
    ASSERT_EQ(begin->tq, 1);
    const auto end = run<std::optional<BixApp::RecoverProcessEndData>>(
        [&](auto cb) { app->PasswordResetEndMethod1("nina", 1, "azul", cb); });
    ASSERT_TRUE(end && end->player_data);
    EXPECT_EQ(end->s, 800);
    const auto reset = run<std::optional<BixApp::PasswordResetData>>(
        [&](auto cb) { app->PasswordReset(end->player_data->id, "Nuevo22", "Nuevo22", cb); });
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->s, 900);

    const Login relogin = run<Login>([&](auto cb) { app->UserLogin("nina", "Nuevo22", cb); });
    ASSERT_TRUE(relogin);
    EXPECT_EQ(relogin->s, 200);
    const Login deleted = run<Login>([&](auto cb) { app->DeleteUser("nina", "Nuevo22", cb); });
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->s, 200);
    // The deletion's reply carries no player: the default player is current again.
    EXPECT_EQ(BixApp::playerData().id, "0");
    const Login gone = run<Login>([&](auto cb) { app->UserLogin("nina", "Nuevo22", cb); });
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->s, 203);
}

}  // namespace
