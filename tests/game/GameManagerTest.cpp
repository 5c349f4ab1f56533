// The game manager: made on first use from its stored template, the scene flow between level select
// and play, recording results, restoring progress, and the scene fades that hand it actions.
#include "app/scenes/GameContent.h"
#include "engine/toolkit/Localization.h"
#include "game/SceneStart.h"
#include "tests/game/GameWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using game_testing::GameWorld;

// Drives the game flow through the manager's optional action string: a test sets the level index
// or star, writes an action name, runs frames and checks the active scene and the recorded
// progress. The flow takes an action in a later frame, and a change of scene from level select
// comes only after a fade-out, so tests wait for the scene name instead of expecting it at once.
// Progress enters through RestoreState and is read back through GetLevelStar and Progress. The
// last two tests build their own world, one to choose the platform first and one to leave the game
// content unregistered.
class GameManagerTest : public ::testing::Test, public GameWorld {};

TEST_F(GameManagerTest, MadeOnLevelSelectItWaitsForAChoiceAndIgnoresOtherActions) {
    GameManager& gameManager = startAtMain();
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_FALSE(gameManager.action.has_value());
    EXPECT_EQ(engine::toolkit::Localization::language(), "Spanish")
        << "the default language without a bridge";

    // A name the flow does not know must be cleared without a scene change, or it would stay in
    // the way of the next real action.
    gameManager.action = "Hello";
    step(40);
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_FALSE(gameManager.action.has_value()) << "consumed";
    world.loadScene("Main");
    EXPECT_FALSE(gameManager.object().isDestroyed()) << "kept across loads";
    EXPECT_EQ(GameManager::instance(), &gameManager) << "one game manager for the run";
}

TEST_F(GameManagerTest, TheFadeOutHandsOverItsActionOnceItsTimeHasPassed) {
    GameManager& gameManager = startAtMain();
    step(40);  // the fade-in is over
    gameManager.currentLevelIndex = 0;
    gameManager.action = "PlayLevel";
    // Eighths of a second add up exactly in binary. This frame only starts the fade; the next
    // three make 0.375 and the one after reaches 0.5 with no rounding error.
    step(1, 0.125f);  // the flow starts the fade-out
    SceneStart& fades = *world.findObjectOfType<SceneStart>();
    EXPECT_TRUE(fades.animating);
    EXPECT_EQ(fades.faderObject->getComponent<engine::toolkit::Sprite>()->depth(), SceneStart::kFadeoutDepth);
    step(3, 0.125f);
    EXPECT_EQ(world.activeSceneName(), "Main") << "0.375 seconds: not yet";
    step(1, 0.125f);
    EXPECT_EQ(world.activeSceneName(), "Play") << "the frame in which half a second has passed";
}

TEST_F(GameManagerTest, MadeOnThePlayScreenItReplaysTheTestLevelAfterEveryAction) {
    world.loadScene("Play");
    GameManager* gameManager = manager();
    ASSERT_NE(gameManager, nullptr);
    EXPECT_EQ(gameManager->currentLevelIndex, -1);
    step(2);
    // The reference turns false when its play screen is destroyed. That is how the loop sees a
    // reload, since the scene name is "Play" before and after.
    engine::Ref<PlayManager> first = play()->ref<PlayManager>();
    EXPECT_EQ(first->buttons.size(), 2u) << "the test level";
    for (const char* action : {"Finished", "Quit"}) {
        gameManager->action = action;
        step(2);
        EXPECT_EQ(world.activeSceneName(), "Play");
        EXPECT_FALSE(first) << "a new play screen";
        first = play()->ref<PlayManager>();
    }
}

// Stars run from 0 for bronze to 2 for gold, with -1 for none. The level and star are the result
// handed to the flow; the last two fields are the progress expected afterwards.
struct ResultCase {
    const char* name;
    const char* progress;
    const char* action;
    int level;
    int star;
    int highestAfter;
    int starAfter;
};

TEST_F(GameManagerTest, OnlyAFinishedLevelWithAStarIsRecorded) {
    // A result is kept only if it improves on the saved one. In the third case a 0 on a level that
    // holds 1 leaves the 1, and in the last a star of 2 is dropped because the level was quit.
    const ResultCase cases[] = {
        {"new level passed", R"({"maxLevel":1,"stars0":0,"stars1":0,"stars2":-1,"stars3":-1})", "Finished", 2,
         1, 2, 1},
        {"better star", R"({"maxLevel":0,"stars0":0,"stars1":-1,"stars2":-1,"stars3":-1})", "Finished", 0, 2,
         0, 2},
        {"same star again", R"({"maxLevel":0,"stars0":1,"stars1":-1,"stars2":-1,"stars3":-1})", "Finished", 0,
         0, 0, 1},
        {"no star", R"({"maxLevel":0,"stars0":1,"stars1":-1,"stars2":-1,"stars3":-1})", "Finished", 1, -1, 0,
         -1},
        {"quit", R"({"maxLevel":0,"stars0":1,"stars1":-1,"stars2":-1,"stars3":-1})", "Quit", 1, 2, 0, -1},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager& gameManager = startAtMain();
        // The same manager serves all the cases, so restoring here replaces what the previous case
        // recorded.
        gameManager.RestoreState(c.progress);
        gameManager.currentLevelIndex = c.level;
        gameManager.action = "PlayLevel";
        ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Play"; }));
        // Set once the play scene is active, as a result earned there, and before the action that
        // makes the flow record it.
        gameManager.highestStar = c.star;
        gameManager.action = c.action;
        ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Main"; }));
        step();
        EXPECT_EQ(gameManager.highestSuccessfulLevel, c.highestAfter);
        EXPECT_EQ(gameManager.GetLevelStar(c.level), c.starAfter);
        EXPECT_EQ(gameManager.Progress().maxLevel, c.highestAfter);
    }
}

TEST_F(GameManagerTest, RestoringDamagedProgressNeverLeavesTheFourLevels) {
    GameManager& gameManager = startAtMain();
    // Numbers out of range are pulled to the nearest limit: level 7 becomes 3, star 9 becomes 2,
    // and -5 and -9 become -1. Text that cannot be parsed, or that lacks some of the stars, gives
    // the default record as a whole, so the readable maxLevel of 2 in the third case is not kept.
    const std::pair<const char*, ProgressRecord> cases[] = {
        {R"({"maxLevel":7,"stars0":9,"stars1":2,"stars2":1,"stars3":0})", {3, {2, 2, 1, 0}}},
        {"{not json", {}},
        {R"({"maxLevel":2,"stars0":1})", {}},
        {R"({"maxLevel":-5,"stars0":-9,"stars1":-1,"stars2":-1,"stars3":-1})", {-1, {-1, -1, -1, -1}}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // Made anew for each case, so the count below covers one restore: a single line, whether
        // values were limited or the text was dropped.
        testing_support::LogCapture log;
        gameManager.RestoreState(text);
        EXPECT_EQ(gameManager.Progress(), expected);
        EXPECT_EQ(log.lines().size(), 1u);
        // -1 and 4 lie just outside the levels 0 to 3, and a lookup there must still give a value
        // in the star range.
        for (int level = -1; level <= 4; ++level) {
            EXPECT_GE(gameManager.GetLevelStar(level), -1);
            EXPECT_LE(gameManager.GetLevelStar(level), 2);
        }
    }
}

TEST(GameManagerCreation, PhonesAndTabletsReadTheAndroidTexts) {
    GameWorld game;
    // Must come before startAtMain, because the text set has been chosen by the time that call
    // returns.
    game.world.device().platform = engine::RuntimePlatform::IPhone;
    game.startAtMain();
    EXPECT_EQ(engine::toolkit::Localization::language(), "SpanishAndroid");
    EXPECT_TRUE(engine::toolkit::Localization::has("Line1"));
}

TEST(GameManagerCreation, AMissingTemplateIsLoggedAndGivesNoManager) {
    testing_support::TempDirectory data;
    // GameContent::Register is not called on this engine, so there is no stored template to make
    // the manager from.
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    testing_support::LogCapture log;
    EXPECT_EQ(GameManager::instance(), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "\"GameManager\" is missing"), 1);
}

}  // namespace
