// A whole level played through the real sumas binary as a child plays it, by pointer events at the
// positions the automation tree reports: fades, countdown, tiles that make the goal up to the bronze
// star, the clock running out, the typed results and the continue button, then level select with the
// new star, the next level's pop and taps blocked meanwhile.
#include "tests/game/AppScreen.h"
#include "tests/game/SumasProcess.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace {

using game_testing::AppScreen;
using game_testing::SeenObject;
using game_testing::SumasProcess;

// The digit a number tile shows ("7 off" shows 7), or 0.
int DigitOf(const SeenObject& tile) {
    return tile.text.empty() ? 0 : std::stoi(tile.text);
}

TEST(ScriptedLevel, AChildPlaysTheFirstLevelEarnsBronzeAndOpensTheSecond) {
    testing_support::TempDirectory data;
    SumasProcess app(SUMAS_BINARY,
                     {"--data-dir", (data.path() / "data").string(), "--seed", "11", "--scene", "Main"});
    ASSERT_TRUE(app.running());
    AppScreen screen(app);
    screen.look();
    ASSERT_EQ(screen.scene, "Main");
    if (!screen.at("Levels/Level1/tile").active) {
        GTEST_SKIP() << "the app does not register the game's scenes yet";
    }

    // Level select: the first tile once the fade-in is over.
    screen.wait(40);
    screen.look();
    ASSERT_EQ(screen.at("Levels/Level1/tile").interactable, true);
    EXPECT_EQ(screen.at("Levels/Level2/tile").interactable, false) << "level 2 is locked";
    screen.tap(screen.at("Levels/Level1/tile"));
    ASSERT_TRUE(screen.waitUntil([](const AppScreen& s) { return s.scene == "Play"; }));

    // The countdown: the board takes taps once the first puzzle is shown.
    const auto boardReady = [](const AppScreen& s) {
        return !s.at("goal/goalLabel").text.empty() &&
               s.at("buttonsParent/Level1/Tile1").interactable == true;
    };
    ASSERT_TRUE(screen.waitUntil(boardReady));
    EXPECT_EQ(screen.at("clock/timeLabel").text, "60,0") << "the clock starts just after the first puzzle";

    for (int solved = 1; solved <= 5; ++solved) {
        SCOPED_TRACE("puzzle " + std::to_string(solved));
        std::vector<SeenObject> tiles;
        for (const auto& [path, seen] : screen.objects) {
            if (seen.active && seen.has("NumberButton")) {
                tiles.push_back(seen);
            }
        }
        ASSERT_EQ(tiles.size(), 3u);
        const int goal = std::stoi(screen.at("goal/goalLabel").text);
        std::optional<std::pair<SeenObject, SeenObject>> pair;
        for (std::size_t a = 0; a < tiles.size(); ++a) {
            for (std::size_t b = a + 1; b < tiles.size(); ++b) {
                if (DigitOf(tiles[a]) + DigitOf(tiles[b]) == goal) {
                    pair = std::pair{tiles[a], tiles[b]};
                }
            }
        }
        ASSERT_TRUE(pair) << "two tiles always make the goal";
        screen.tap(pair->first);
        screen.look();
        EXPECT_EQ(screen.at("total/totalLabel").text, std::to_string(DigitOf(pair->first)));
        screen.tap(pair->second);
        ASSERT_TRUE(screen.waitUntil(
            [solved](const AppScreen& s) {
                return s.at("count/successCountLabel").text == std::to_string(solved);
            },
            30, 1));
        // The success pop, then a fresh puzzle with every tile off.
        ASSERT_TRUE(screen.waitUntil([&](const AppScreen& s) {
            return !s.at("totalAnimatedLabel").active && !s.at("total/totalAnimatedLabel").active &&
                   s.at("buttonsParent/Level1/Tile1").text.ends_with("off") &&
                   s.at("buttonsParent/Level1/Tile2").text.ends_with("off") &&
                   s.at("buttonsParent/Level1/Tile3").text.ends_with("off");
        }));
    }
    screen.wait(60);
    screen.look();
    EXPECT_TRUE(screen.at("barFrame/bar/stars/Bronze/star").active) << "the bronze star on the bar";

    // The clock runs out; the results type their lines and the continue button comes in.
    ASSERT_TRUE(
        screen.waitUntil([](const AppScreen& s) { return s.at("clock/timeLabel").text == "0,0"; }, 4000, 60));
    std::optional<std::array<double, 4>> lastButton;
    ASSERT_TRUE(screen.waitUntil([&lastButton](const AppScreen& s) {
        const SeenObject button = s.at("successButton");
        const bool settled =
            button.rect && lastButton && *button.rect == *lastButton && (*button.rect)[1] < 720.0;
        lastButton = button.rect;
        return settled && s.at("resultsTransform/resultStar").active;
    }));
    EXPECT_NE(screen.at("resultsTransform/line1").text.find('5'), std::string::npos)
        << screen.at("resultsTransform/line1").text;
    EXPECT_FALSE(screen.at("resultsTransform/line2").text.empty());
    screen.tap(screen.at("successButton"));
    ASSERT_TRUE(screen.waitUntil([](const AppScreen& s) { return s.scene == "Main"; }));

    // Level select: the star flares onto tile 1, then tile 2 opens with a pop; taps wait meanwhile.
    double largestTile2 = 0.0;
    bool blockedSeen = false;
    ASSERT_TRUE(screen.waitUntil(
        [&](const AppScreen& s) {
            const SeenObject tile2 = s.at("Levels/Level2/tile");
            if (tile2.rect) {
                largestTile2 = std::max(largestTile2, (*tile2.rect)[2]);
            }
            const bool blocked = s.at("Levels/Level1/tile").interactable == false;
            blockedSeen = blockedSeen || blocked;
            return !blocked && tile2.interactable == true && tile2.rect && (*tile2.rect)[2] == 160.0;
        },
        600, 2));
    EXPECT_TRUE(blockedSeen) << "taps are blocked during the animations";
    EXPECT_GT(largestTile2, 170.0) << "the opened tile pops";
    EXPECT_EQ(screen.at("Levels/Level1/tile").text, "level 1 StarBronze");
    EXPECT_EQ(screen.at("Levels/Level3/tile").interactable, false);
}

TEST(ScriptedLevel, StartedOnThePlayScreenTheTestLevelStartsAgainAfterAnExit) {
    testing_support::TempDirectory data;
    SumasProcess app(SUMAS_BINARY,
                     {"--data-dir", (data.path() / "data").string(), "--seed", "3", "--scene", "Play"});
    ASSERT_TRUE(app.running());
    AppScreen screen(app);
    screen.look();
    if (screen.scene != "Play" || !screen.at("buttonsParent").active) {
        GTEST_SKIP() << "the app does not register the game's scenes yet";
    }
    // Started on the play screen, the test level of two tiles is played and played again.
    ASSERT_TRUE(screen.waitUntil(
        [](const AppScreen& s) { return s.at("buttonsParent/TestLevel/Tile2").interactable == true; }));
    const int goal = std::stoi(screen.at("goal/goalLabel").text);
    EXPECT_EQ(goal, DigitOf(screen.at("buttonsParent/TestLevel/Tile1")) +
                        DigitOf(screen.at("buttonsParent/TestLevel/Tile2")));
    screen.tap(screen.at("exitButton"));
    screen.look();
    ASSERT_TRUE(screen.at("confirmExit").active);
    screen.tap(screen.at("confirmExit/yesButton"));
    ASSERT_TRUE(screen.waitUntil([](const AppScreen& s) { return s.at("countdownLabel").active; }, 300, 2))
        << "the test level starts again";
    EXPECT_EQ(screen.scene, "Play");
}

}  // namespace
