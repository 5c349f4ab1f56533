// Puzzles and scoring on the play screen: drawing with the seeded generator, the guard for boards
// outside 2 to 6 tiles, tile clicks, the bar and the star thresholds.
#include "app/scenes/SceneParts.h"
#include "engine/render/RectTransform.h"
#include "game/NumberButton.h"
#include "tests/game/GameWorld.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using game_testing::GameWorld;
using State = PlayManager::State;

// Drives the play screen's puzzles through real clicks and through direct calls to Generate.
// Generate gives every tile a digit and sets the goal; clicks turn tiles on and off and change the
// total, and a total equal to the goal moves the screen from State::Play to State::Success until
// the next puzzle. The helpers read the live board, so tests find the tiles to click from the
// drawn digits instead of assuming certain numbers.
class PuzzleTest : public ::testing::Test, public GameWorld {
  protected:
    // Returns plain pointers to the tiles of the level now loaded, so the list has to be fetched
    // again after another playLevel. It follows the order of the screen's buttons.
    std::vector<NumberButton*> tiles() const {
        std::vector<NumberButton*> found;
        for (const auto& tile : play()->buttons) {
            found.push_back(tile.get());
        }
        return found;
    }
    NumberButton& tileWithDigit(int digit) const {
        for (NumberButton* tile : tiles()) {
            if (tile->Digit() == digit) {
                return *tile;
            }
        }
        ADD_FAILURE() << "no tile shows " << digit;
        return *tiles().front();
    }
    // Two different tiles whose digits make the goal.
    std::pair<NumberButton*, NumberButton*> pairForGoal() const {
        const auto board = tiles();
        for (std::size_t a = 0; a < board.size(); ++a) {
            // Starts behind a, so no tile is paired with itself: a lone 4 does not count as a
            // match for the goal 8.
            for (std::size_t b = a + 1; b < board.size(); ++b) {
                if (board[a]->Digit() + board[b]->Digit() == play()->goal) {
                    return {board[a], board[b]};
                }
            }
        }
        ADD_FAILURE() << "no pair makes the goal " << play()->goal;
        return {};
    }
};

// Checks one drawn puzzle on a board of n tiles.
void ExpectValidPuzzle(const PlayManager& screen, const std::vector<NumberButton*>& board) {
    std::set<int> seen;
    for (std::size_t i = 0; i < board.size(); ++i) {
        const int digit = board[i]->Digit();
        EXPECT_GE(digit, 1);
        EXPECT_LE(digit, 9);
        EXPECT_EQ(screen.digits[i], digit);
        EXPECT_FALSE(board[i]->IsActive());
        EXPECT_EQ(board[i]->label->text(), std::to_string(digit));
        seen.insert(digit);
        // A goal equal to one digit could be solved with a single click instead of a sum.
        EXPECT_NE(screen.goal, digit) << "the goal is never a tile's own digit";
    }
    // The set drops duplicates, so it is as large as the board only when no digit repeats.
    EXPECT_EQ(seen.size(), board.size()) << "digits are distinct";
    bool madeByTwo = false;
    for (std::size_t a = 0; a < board.size(); ++a) {
        for (std::size_t b = a + 1; b < board.size(); ++b) {
            madeByTwo = madeByTwo || board[a]->Digit() + board[b]->Digit() == screen.goal;
        }
    }
    EXPECT_TRUE(madeByTwo) << "goal " << screen.goal;
    EXPECT_EQ(screen.goalLabel->text(), std::to_string(screen.goal));
    EXPECT_EQ(screen.total, 0);
    EXPECT_EQ(screen.totalLabel->text(), "");
}

TEST_F(PuzzleTest, EveryBoardSizeDrawsDistinctDigitsAndAGoalOfTwoDifferentTiles) {
    // Level index and tile count; the board has three tiles more than the index, so -1 gives the
    // smallest board of two.
    const std::pair<int, std::size_t> levels[] = {{-1, 2}, {0, 3}, {1, 4}, {2, 5}, {3, 6}};
    for (const auto& [level, size] : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayManager& screen = playLevel(level);
        // Fetched once per level, because Generate writes new digits to the same tiles.
        const auto board = tiles();
        ASSERT_EQ(board.size(), size);
        // Draws are random, so many are checked to make a rare bad puzzle likely to turn up.
        for (int draw = 0; draw < 300; ++draw) {
            screen.Generate();
            ExpectValidPuzzle(screen, board);
            // Two tiles allow only one pair, so the goal is known exactly.
            if (size == 2) {
                EXPECT_EQ(screen.goal, board[0]->Digit() + board[1]->Digit());
            }
        }
    }
}

TEST_F(PuzzleTest, APairThatMakesATilesDigitIsDrawnAgain) {
    PlayManager& screen = playLevel(0);
    std::set<int> goals;
    // Stops as soon as two different goals were seen. Tiles 1, 2 and 3 are one of 84 possible sets
    // of three digits, so many draws are needed, and the cap ends a search that finds fewer goals.
    for (int draw = 0; draw < 20000 && goals.size() < 2; ++draw) {
        screen.Generate();
        std::vector<int> digits(screen.digits.begin(), screen.digits.begin() + 3);
        // Sorted so that the set is recognised in whatever order the tiles show it.
        std::sort(digits.begin(), digits.end());
        if (digits == std::vector<int>{1, 2, 3}) {
            goals.insert(screen.goal);
        }
    }
    // The pairs make 1+2=3, 1+3=4 and 2+3=5, but 3 is also a tile's digit, which leaves 4 and 5.
    EXPECT_EQ(goals, (std::set<int>{4, 5})) << "with tiles 1, 2 and 3 the goal 3 is never shown";
}

TEST(PuzzleSeed, TheSameSeedDrawsTheSamePuzzles) {
    // A world of its own instead of the fixture, because the seed has to be passed to the
    // constructor.
    struct Run : GameWorld {
        explicit Run(std::uint64_t seed) : GameWorld(seed) {}
        std::vector<int> draws() {
            PlayManager& screen = playLevel(3);
            std::vector<int> seen;
            for (int i = 0; i < 5; ++i) {
                // Recorded before the call to Generate, so the puzzle drawn while the level loads
                // is part of the comparison.
                seen.insert(seen.end(), screen.digits.begin(), screen.digits.end());
                seen.push_back(screen.goal);
                screen.Generate();
            }
            return seen;
        }
    };
    // Each Run is a temporary that ends with its statement, so the second run with seed 42 starts
    // from a fresh world and shares nothing with the first.
    const auto first = Run(42).draws();
    EXPECT_EQ(first, Run(42).draws());
    EXPECT_NE(first, Run(43).draws());
}

TEST_F(PuzzleTest, ABoardOutsideTwoToSixTilesGetsNoPuzzleAndOneLogLine) {
    world.registerTemplate("OneTile", [](engine::SceneObject& root) {
        SceneParts::Button("Tile1", &root, "NumberTile", {}, {128, 128})
            .object()
            .addComponent<NumberButton>();
    });
    world.registerTemplate("SevenTiles", [](engine::SceneObject& root) {
        // Tiles 128 wide stand 140 apart, from -420 to 420, so they do not overlap and each click
        // below reaches its own tile.
        for (int i = 0; i < 7; ++i) {
            SceneParts::Button("Tile" + std::to_string(i + 1), &root, "NumberTile",
                               {static_cast<float>(i) * 140.0f - 420.0f, 0, 0}, {128, 128})
                .object()
                .addComponent<NumberButton>();
        }
    });
    // More tiles than there are digits from 1 to 9: they cannot all differ.
    world.registerTemplate("TenTiles", [](engine::SceneObject& root) {
        // Two rows of five: tile index 7 gets x = 2 * 140 - 280 = 0 and y = 70.
        for (int i = 0; i < 10; ++i) {
            SceneParts::Button("Tile" + std::to_string(i + 1), &root, "NumberTile",
                               {static_cast<float>(i % 5) * 140.0f - 280.0f, i < 5 ? -70.0f : 70.0f, 0},
                               {128, 128})
                .object()
                .addComponent<NumberButton>();
        }
    });
    for (const char* level : {"OneTile", "SevenTiles", "TenTiles"}) {
        SCOPED_TRACE(level);
        testing_support::LogCapture log;
        PlayManager& screen = playLevel(-1, level);
        EXPECT_EQ(log.count(engine::LogLevel::Error, "a puzzle needs 2 to 6"), 1);
        EXPECT_EQ(screen.goal, 0);
        EXPECT_EQ(screen.goalLabel->text(), "");
        // Every digit is 0 here, so the total would stay equal to the goal of 0. Clicking each
        // tile shows that this does not pass for a solved puzzle.
        for (NumberButton* tile : tiles()) {
            EXPECT_EQ(tile->Digit(), 0);
            click(tile->object());
        }
        EXPECT_EQ(screen.state(), State::Play) << "nothing to solve";
        EXPECT_EQ(manager()->mouseClicks, 0);
        // Counted again after the clicks, which must not log the error a second time.
        EXPECT_EQ(log.count(engine::LogLevel::Error, "a puzzle needs 2 to 6"), 1);
    }
}

TEST_F(PuzzleTest, ABoardThatCannotTakeAPuzzleShowsNoneOfTheLastOne) {
    // Level 3 has six tiles, the most a puzzle takes, so one more is enough to go over the limit.
    PlayManager& screen = playLevel(3);
    ASSERT_NE(screen.goal, 0);
    // Leaves a tile on and a total on screen, so that there is something for the failed draw to
    // clear.
    click(tiles().front()->object());
    ASSERT_EQ(screen.total, tiles().front()->Digit());
    // One tile too many for a puzzle joins the board.
    engine::SceneObject& extra =
        SceneParts::Button("Extra", screen.buttonsParent.get(), "NumberTile", {}, {128, 128}).object();
    NumberButton& seventh = extra.addComponent<NumberButton>();
    // The loop at the end reads the label of every tile, so the added one needs its own.
    seventh.label = SceneParts::Label("label", &extra, "", {}, {128, 128}, 80).ref<engine::toolkit::Label>();
    // The screen takes the new tile into its buttons during a frame, not at the moment it is
    // created.
    step();
    ASSERT_EQ(screen.buttons.size(), 7u);
    ASSERT_EQ(screen.buttons.back().get(), &seventh);

    // Created only now, so the single error can come from nothing but this call to Generate.
    testing_support::LogCapture log;
    screen.Generate();
    EXPECT_EQ(log.count(engine::LogLevel::Error, "a puzzle needs 2 to 6"), 1);
    EXPECT_EQ(screen.goal, 0);
    EXPECT_EQ(screen.goalLabel->text(), "") << "no goal is left over from the last puzzle";
    EXPECT_EQ(screen.totalLabel->text(), "");
    for (NumberButton* tile : tiles()) {
        EXPECT_EQ(tile->label->text(), "") << tile->object().path();
        EXPECT_FALSE(tile->IsActive()) << tile->object().path();
    }
}

TEST_F(PuzzleTest, ATileThatIsOnShowsItsMarkAndAFingerLeavesNoHoverColour) {
    using engine::input::PointerSource;
    struct Case {
        const char* name;
        PointerSource source;
        bool hoverAfter;  // the colour shown after the press is the hover colour
    };
    // A mouse still rests on the tile after the click and keeps the hover colour, while a lifted
    // finger points at nothing.
    const Case cases[] = {{"finger", PointerSource::Touch, false}, {"mouse", PointerSource::Mouse, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayManager& screen = playLevel(0);
        NumberButton& tile = *tiles().front();
        const engine::toolkit::Button& button = *tile.Button();
        const engine::render::Vec2 centre =
            tile.object().getComponent<engine::render::RectTransform>()->screenRect().center();
        ASSERT_FALSE(tile.onMark->activeSelf());
        // The first press turns the tile on and the second turns it off, so both pairs of colours
        // are checked.
        for (const bool on : {true, false}) {
            // Press and release are both queued before the step, so a single frame handles the
            // whole click.
            presentation.input().press(centre, c.source);
            presentation.input().release(centre, c.source);
            step();
            ASSERT_EQ(tile.IsActive(), on);
            EXPECT_EQ(tile.onMark->activeSelf(), on) << "the mark shows exactly while the tile is on";
            const engine::render::Color normal = on ? screen.activeNormal : screen.inactiveNormal;
            const engine::render::Color hover = on ? screen.activeHover : screen.inactiveHover;
            EXPECT_EQ(button.tweenTarget()->color(), c.hoverAfter ? hover : normal) << "on " << on;
            // Checked again a quarter of a second later, so a colour that drifted away after the
            // click would be noticed.
            step(16);
            EXPECT_EQ(button.tweenTarget()->color(), c.hoverAfter ? hover : normal) << "on " << on;
        }
        // Turned on directly, since the loop above ends with the tile off and Generate needs a lit
        // tile to turn off.
        tile.SetActive(true);
        screen.Generate();
        EXPECT_FALSE(tile.onMark->activeSelf()) << "a new puzzle turns every tile off";
    }
}

TEST_F(PuzzleTest, ChooseRefusesARangeWithNothingLeft) {
    PlayManager& screen = playLevel(-1);
    screen.ClearFlags();
    // Both ends of the range count: 0 and 1 are two values, and these two calls use them up.
    // ClearFlags before the loop makes them free again after the puzzle drawn at load.
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(screen.Choose(0, 1), 0);
    }
    testing_support::LogCapture log;
    EXPECT_EQ(screen.Choose(0, 1), -1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "none left"), 1);
}

TEST_F(PuzzleTest, TurningATileOnAndOffLeavesNoTotalAndCountsBothClicks) {
    PlayManager& screen = playLevel(0);
    NumberButton& tile = *tiles().front();
    click(tile.object());
    EXPECT_TRUE(tile.IsActive());
    EXPECT_EQ(screen.total, tile.Digit());
    EXPECT_EQ(screen.totalLabel->text(), std::to_string(tile.Digit()));
    EXPECT_EQ(tile.Button()->normalColor(), screen.activeNormal);
    click(tile.object());
    EXPECT_FALSE(tile.IsActive());
    EXPECT_EQ(screen.total, 0);
    EXPECT_EQ(screen.totalLabel->text(), "");
    EXPECT_EQ(tile.Button()->normalColor(), screen.inactiveNormal);
    // Turning a tile off counts as a click just like turning it on.
    EXPECT_EQ(manager()->mouseClicks, 2);
}

// With digits 2, 3 and 7 and the goal 5, the clicks give totals of 7, 9 and 12, and turning the 7
// off leaves 5.
TEST_F(PuzzleTest, GoingPastTheGoalAndTurningATileOffSolvesThePuzzle) {
    PlayManager& screen = playLevel(0);
    auto [first, second] = pairForGoal();
    NumberButton* extra = nullptr;
    // The board has three tiles, so exactly one is left beside the pair.
    for (NumberButton* tile : tiles()) {
        if (tile != first && tile != second) {
            extra = tile;
        }
    }
    if (extra->Digit() + first->Digit() == screen.goal) {
        std::swap(first, second);
    }
    for (NumberButton* tile : {extra, first, second}) {
        click(tile->object());
        EXPECT_EQ(screen.state(), State::Play);
    }
    EXPECT_GT(screen.total, screen.goal) << "above the goal is not an error";
    // Drops the sounds of the first three clicks, so the list compared below belongs to the
    // solving click alone.
    newSounds();
    click(extra->object());
    EXPECT_EQ(screen.state(), State::Success);
    EXPECT_EQ(screen.successCount, 1);
    EXPECT_EQ(manager()->numSums, 1);
    EXPECT_EQ(screen.successCountLabel->text(), "1");
    EXPECT_EQ(screen.totalAnimatedLabel->text(), std::to_string(screen.goal));
    EXPECT_TRUE(screen.totalAnimatedLabel->object().activeSelf());
    EXPECT_EQ(newSounds(), std::vector<std::string>{"Success"});
}

TEST_F(PuzzleTest, ClicksDuringTheSuccessPopChangeTheLookButDoNotCount) {
    PlayManager& screen = playLevel(0);
    auto [first, second] = pairForGoal();
    click(first->object());
    click(second->object());
    ASSERT_EQ(screen.state(), State::Success);
    NumberButton* other = nullptr;
    for (NumberButton* tile : tiles()) {
        if (tile != first && tile != second) {
            other = tile;
        }
    }
    // Taken after the puzzle is solved, so both numbers already include the two clicks that solved
    // it.
    const int clicks = manager()->mouseClicks;
    const int total = screen.total;
    click(other->object());
    EXPECT_TRUE(other->IsActive()) << "the look follows every click";
    EXPECT_EQ(manager()->mouseClicks, clicks);
    EXPECT_EQ(screen.total, total);
    stepUntilState(State::Play);
    for (NumberButton* tile : tiles()) {
        EXPECT_FALSE(tile->IsActive()) << "the next puzzle turns every tile off";
    }
}

TEST_F(PuzzleTest, SolvedPuzzlesFillTheBarAndAwardEachStarAtItsThreshold) {
    PlayManager& screen = playLevel(0);
    screen.barSuccessCount = 10;
    // Enough time that the clock cannot run out during the sixteen puzzles.
    screen.remainingTime = 1000.0f;
    const float barHeight = 400.0f;
    // Solved puzzles mapped to the index of the star they earn. The last one comes at 15, well
    // after the bar is full at 10.
    const std::map<int, int> starAt{{5, 0}, {10, 1}, {15, 2}};
    for (int solved = 1; solved <= 16; ++solved) {
        SCOPED_TRACE("puzzle " + std::to_string(solved));
        newSounds();
        solvePuzzle();
        // Three solved puzzles fill 0.3 of the bar and put the success marker at -0.3 * 400 =
        // -120. From the tenth on the fill stays at 1.
        const float fill = static_cast<float>(std::min(solved, 10)) / 10.0f;
        EXPECT_FLOAT_EQ(screen.bar->fillAmount(), fill);
        EXPECT_FLOAT_EQ(screen.success->localPosition().y, -fill * barHeight);
        const auto sounds = newSounds();
        // Exactly one star sound is expected at a threshold and none at other counts, so an award
        // given twice would fail here.
        const bool starred = std::count(sounds.begin(), sounds.end(), "Star") == 1;
        EXPECT_EQ(starred, starAt.count(solved) == 1);
        if (auto awarded = starAt.find(solved); awarded != starAt.end()) {
            EXPECT_EQ(screen.highestStar, awarded->second);
        }
    }
    EXPECT_EQ(screen.highestStar, 2);
    for (const StarSprites& star : screen.stars) {
        EXPECT_TRUE(star.star->object().activeSelf());
    }
}

}  // namespace
