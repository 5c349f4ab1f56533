// BixApp::ResetRunState: after a run that set every part of the platform client's state (player,
// session and its lines, connection, initialisation, catalog cache, managers' registrations and quit
// flags), a reset leaves the process as a fresh run finds it.
#include "platform/core/BixCache.h"
#include "platform/core/BixComunications.h"
#include "platform/ui/BixAppUI.h"
#include "tests/platform/core/PlatformTestFixture.h"

namespace {

using platform_testing::BixApp;
using platform_testing::BixDebug;
using platform_testing::PlatformTest;
using Vorsa::Framework::Managers::BixCache;
using Vorsa::Framework::Managers::BixComunications;
using Vorsa::Framework::UI::BixAppUI;

class RunStateTest : public PlatformTest {};

TEST_F(RunStateTest, AResetForgetsEveryPartOfTheRun) {
    BixApp& app = placeApp();
    placeOverlay();
    ASSERT_NE(BixComunications::Instance(), nullptr);
    BixApp::SetGameInfo("before the first session");
    app.Initialize(true);
    BixApp::SetGameInfo("played");
    BixApp::SetPlayerData(BixApp::PlayerData("42", "ana"));
    BixCache::SetString("Terms", "kept in memory");
    ASSERT_TRUE(BixApp::isInitialized() && BixApp::internetAvailable && BixApp::currentGameSesion);
    // As the end of a run leaves them.
    BixApp::applicationIsQuitting = true;
    BixCache::applicationIsQuitting = true;
    BixComunications::applicationIsQuitting = true;
    BixDebug::applicationIsQuitting = true;
    BixAppUI::applicationIsQuitting = true;

    BixApp::ResetRunState();

    EXPECT_EQ(BixApp::playerData().id, "0");
    EXPECT_FALSE(BixApp::isInitialized());
    EXPECT_FALSE(BixApp::internetAvailable);
    EXPECT_FALSE(BixApp::currentGameSesion);
    EXPECT_TRUE(BixApp::gameInfoStrings.empty());
    EXPECT_EQ(BixCache::GetString("Terms", "<none>"), "<none>");
    EXPECT_EQ(BixApp::instance.get(), nullptr);
    EXPECT_EQ(BixComunications::instance.get(), nullptr);
    EXPECT_EQ(BixDebug::instance.get(), nullptr);
    EXPECT_FALSE(BixApp::applicationIsQuitting);
    EXPECT_FALSE(BixCache::applicationIsQuitting);
    EXPECT_FALSE(BixComunications::applicationIsQuitting);
    EXPECT_FALSE(BixDebug::applicationIsQuitting);
    EXPECT_FALSE(BixAppUI::applicationIsQuitting);
    // As in a fresh run, lines reported before the first session join it.
    BixApp::SetGameInfo("early");
    BixApp::StartGameSession(12);
    EXPECT_EQ(BixApp::gameInfoStrings, std::vector<std::string>{"early"});
}

TEST_F(RunStateTest, ThePublicNamesOfTheRunStateAreItsOnlyCopy) {
    BixApp::internetAvailable = true;
    BixApp::gameInfoStrings.push_back("line");
    BixApp::StartGameSession(3);
    BixApp::ResetRunState();
    EXPECT_FALSE(BixApp::internetAvailable);
    EXPECT_TRUE(BixApp::gameInfoStrings.empty());
    EXPECT_FALSE(BixApp::currentGameSesion);
}

}  // namespace
