// The level-select screen: which tiles open and which stars show, the star animation after a level,
// the next level's opening pop, and clicks blocked while they run.
#include "engine/toolkit/Button.h"
#include "game/LevelButton.h"
#include "platform/core/BixApp.h"
#include "tests/game/GameWorld.h"

#include <algorithm>

namespace {

using game_testing::GameWorld;

// Shows level select for a given progress and watches its tiles, stars and sounds. showProgress
// restores a record and reloads the scene, while finishLevel hands the flow a result without
// playing the level, so the recording and the star animation run on the screen already shown.
// Helpers take levels counted from 0 and turn them into the object names, which count from 1.
// While an animation runs, the screen's UI camera is off; tests use that both to see that clicks
// are blocked and to know when the animation has ended.
class LevelSelectTest : public ::testing::Test, public GameWorld {
  protected:
    // Level select showing a saved progress.
    GameManager& showProgress(const std::string& progress) {
        GameManager& gameManager = startAtMain();
        gameManager.RestoreState(progress);
        // startAtMain has already shown the screen with the old progress; loading it again makes
        // the tiles from the restored one.
        world.loadScene("Main");
        step();
        return gameManager;
    }
    engine::SceneObject& tile(int level) {
        // Level 0 is "Levels/Level1/tile". The lookup finds active objects only, and its result is
        // dereferenced, so the tile must be showing.
        return *object("Levels/Level" + std::to_string(level + 1) + "/tile");
    }
    bool open(int level) { return tile(level).getComponent<engine::toolkit::Button>()->enabled(); }
    // The star icon's sprite, or "" while it is hidden.
    std::string icon(int level) {
        // Searched for as a child because a path lookup would not find the icon while it is
        // hidden.
        engine::SceneObject* checkmark = tile(level).findChild("checkmark");
        return checkmark->activeSelf() ? checkmark->getComponent<engine::toolkit::Sprite>()->spriteName()
                                       : "";
    }
    bool clicksAllowed() { return levelSelect()->uiCamera->isActiveAndEnabled(); }
    // Has the game flow record a level that ended with the continue button.
    void finishLevel(GameManager& gameManager, int level, int star) {
        // The action goes last, and nothing happens until the caller runs a frame.
        gameManager.currentLevelIndex = level;
        gameManager.highestStar = star;
        gameManager.action = "Finished";
    }
};

// Both vectors hold one entry for each of the four levels, counted from 0. An empty progress
// string stands for a player with nothing saved.
struct OpenCase {
    const char* progress;
    std::vector<bool> open;
    std::vector<std::string> icons;
};

TEST_F(LevelSelectTest, ProgressOpensLevelsInOrderAndShowsTheirBestStars) {
    // Levels are open up to one past the highest passed: a maxLevel of 1 opens 0, 1 and 2, and a
    // maxLevel of 3 opens all four, with nothing beyond to open.
    const OpenCase cases[] = {
        {"", {true, false, false, false}, {"", "", "", ""}},
        {R"({"maxLevel":1,"stars0":0,"stars1":2,"stars2":-1,"stars3":-1})",
         {true, true, true, false},
         {"StarBronze", "StarGold", "", ""}},
        {R"({"maxLevel":3,"stars0":1,"stars1":1,"stars2":0,"stars3":2})",
         {true, true, true, true},
         {"StarSilver", "StarSilver", "StarBronze", "StarGold"}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.progress);
        GameManager& gameManager = startAtMain();
        // The manager outlives the scene loads, so the case without a progress needs its highest
        // level cleared by hand.
        gameManager.highestSuccessfulLevel = -1;
        if (*c.progress) {
            gameManager.RestoreState(c.progress);
        }
        world.loadScene("Main");
        step();
        for (int level = 0; level < 4; ++level) {
            EXPECT_EQ(open(level), c.open[static_cast<std::size_t>(level)]) << "level " << level;
            EXPECT_EQ(icon(level), c.icons[static_cast<std::size_t>(level)]) << "level " << level;
        }
    }
}

TEST_F(LevelSelectTest, AnOpenTileAsksToPlayItsLevelAndALockedOneDoesNothing) {
    GameManager& gameManager =
        showProgress(R"({"maxLevel":0,"stars0":0,"stars1":-1,"stars2":-1,"stars3":-1})");
    // With level 0 passed, level 1 is open and level 3 is locked.
    click(tile(3));
    // 60 frames are almost a second, longer than the half-second fade-out, so an accepted click
    // would have left the screen by now.
    step(60);
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_EQ(gameManager.currentLevelIndex, -1);
    click(tile(1));
    EXPECT_EQ(gameManager.currentLevelIndex, 1);
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Play"; }));
    EXPECT_EQ(play()->buttons.size(), 0u) << "tiles register in the scene's first frame";
    step();
    EXPECT_EQ(play()->buttons.size(), 4u) << "level 2 has four tiles";
}

TEST_F(LevelSelectTest, TheBackButtonFadesToTheCoverWhichLeadsBackToLevelSelect) {
    // The platform started offline, so the cover has its saved progress at once.
    world.createObject("BixApp")->addComponent<Vorsa::Framework::Managers::BixApp>().Initialize(false);
    GameManager& gameManager = showProgress("");
    step(60);
    click("backToCover");
    step();
    EXPECT_EQ(world.activeSceneName(), "Main") << "the screen fades out before the cover loads";
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Cover"; }));
    // The way to the cover does not pass through the action, so the flow is still ready for a tile
    // when the player returns.
    EXPECT_FALSE(gameManager.action.has_value()) << "the game flow keeps waiting for a level";
    // A language chosen on the cover comes back to level select, whose tiles still start a level.
    step(70);
    click("Esp");
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Main"; }));
    step(60);
    click(tile(0));
    EXPECT_EQ(gameManager.currentLevelIndex, 0);
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Play"; }));
}

TEST_F(LevelSelectTest, ANewStarFlaresOnItsTileThenTheNextLevelOpensWithAPop) {
    // Level 2 is open but not yet passed. Finishing it therefore both gives a first star and opens
    // level 3, which sets off the two animations in turn.
    GameManager& gameManager =
        showProgress(R"({"maxLevel":1,"stars0":2,"stars1":0,"stars2":-1,"stars3":-1})");
    newSounds();
    finishLevel(gameManager, 2, 1);
    // This frame takes the action, records the result and blocks clicks, which the loop below
    // relies on to be entered at all.
    step();
    EXPECT_EQ(gameManager.highestSuccessfulLevel, 2);
    EXPECT_EQ(gameManager.GetLevelStar(2), 1);

    engine::SceneObject& glow = *tile(2).findChild("star");
    // A negative time means the event has not been seen yet, so each one is noted only the first
    // time.
    float glowStartedAt = -1.0f;
    float iconShownAt = -1.0f;
    float openedAt = -1.0f;
    float largestPop = 1.0f;
    std::vector<std::string> sounds;
    float time = 0.0f;
    // Ends when clicks come back; the limit of 10 seconds stops a stuck animation from hanging the
    // test.
    while (!clicksAllowed() && time < 10.0f) {
        if (glowStartedAt < 0.0f && glow.activeSelf()) {
            glowStartedAt = time;
            EXPECT_EQ(glow.getComponent<engine::toolkit::Sprite>()->spriteName(), "StarSilverGlow");
            EXPECT_EQ(icon(2), "") << "the icon shows once the glow has flared";
        }
        if (iconShownAt < 0.0f && !icon(2).empty()) {
            iconShownAt = time;
            EXPECT_EQ(icon(2), "StarSilver");
        }
        if (openedAt < 0.0f && open(3)) {
            openedAt = time;
        }
        largestPop = std::max(largestPop, tile(3).localScale().x);
        // The click also runs the frame, so it takes the place of a step and each pass advances
        // the time by exactly one kFrame. If it got through, it would ask to play level 0.
        click(tile(0));  // blocked throughout
        time += game_testing::kFrame;
        const auto fresh = newSounds();
        sounds.insert(sounds.end(), fresh.begin(), fresh.end());
    }
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_FALSE(gameManager.action.has_value()) << "no click got through";
    // The tolerance of 0.05 seconds is about three frames.
    EXPECT_NEAR(glowStartedAt, 0.4f, 0.05f) << "after the tile's delay";
    EXPECT_GT(iconShownAt, glowStartedAt);
    EXPECT_GT(openedAt, iconShownAt);
    // The tile grows to a quarter above its size and must then return to exactly 1, with no
    // remainder left in its scale.
    EXPECT_NEAR(largestPop, 1.25f, 0.01f);
    EXPECT_EQ(tile(3).localScale().x, 1.0f);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Star", "LevelOpen"}));
    EXPECT_TRUE(clicksAllowed());
}

TEST_F(LevelSelectTest, PassingTheLastLevelAddsItsStarWithoutAPop) {
    // Level 3 is open and is the last, so passing it leaves no level to pop and "Star" must be the
    // only sound.
    GameManager& gameManager = showProgress(R"({"maxLevel":2,"stars0":0,"stars1":0,"stars2":0,"stars3":-1})");
    newSounds();
    finishLevel(gameManager, 3, 0);
    step();
    EXPECT_FALSE(clicksAllowed());
    ASSERT_TRUE(stepUntil([this] { return clicksAllowed(); }));
    EXPECT_EQ(icon(3), "StarBronze");
    EXPECT_EQ(newSounds(), std::vector<std::string>{"Star"});
}

TEST_F(LevelSelectTest, ABetterStarChangesTheIconAndABronzeAgainChangesNothing) {
    GameManager& gameManager =
        showProgress(R"({"maxLevel":1,"stars0":0,"stars1":1,"stars2":-1,"stars3":-1})");
    newSounds();
    // Level 0 goes from bronze to gold. Its icon is already visible and changes as the glow
    // starts, unlike a first star, whose icon stays hidden until the glow has flared.
    finishLevel(gameManager, 0, 2);
    step();
    ASSERT_TRUE(stepUntil([this] { return tile(0).findChild("star")->activeSelf(); }));
    EXPECT_EQ(icon(0), "StarGold") << "the icon changes when the glow starts";
    ASSERT_TRUE(stepUntil([this] { return clicksAllowed(); }));
    // The highest passed level is still 1, which opens no further than level 2.
    EXPECT_FALSE(open(3)) << "no level opens";
    EXPECT_EQ(newSounds(), std::vector<std::string>{"Star"});

    // A bronze on a level that already holds silver must change neither the record nor the screen.
    finishLevel(gameManager, 1, 0);
    // Longer than the tile's delay of 0.4 seconds, so an animation started by mistake would have
    // made its sound by now.
    step(60);
    EXPECT_EQ(gameManager.GetLevelStar(1), 1);
    EXPECT_TRUE(clicksAllowed());
    EXPECT_TRUE(newSounds().empty());
}

TEST_F(LevelSelectTest, TheShadowStaysWhereTheTileWasWhenTheTileMoves) {
    showProgress("");
    engine::SceneObject& shadow = *object("Levels/Level1/shadow");
    // Kept as a copy, because the shadow has moved by the time of the comparison.
    const engine::Vec3 before = shadow.position();
    tile(0).setPosition(tile(0).position() + engine::Vec3{0.0f, -12.0f, 0.0f});
    // The shadow follows in the next frame: the tile goes down by 12 and the shadow ends 12 above
    // its old position.
    step();
    EXPECT_EQ(shadow.position(), (before + engine::Vec3{0.0f, 12.0f, 0.0f})) << "it moves the other way";
}

}  // namespace
