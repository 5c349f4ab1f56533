// The end of a level: the typed result lines, the results star, the continue button, the star award
// animation, and a clock that runs out during a success pop.
#include "engine/render/RectTransform.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/Sprite.h"
#include "game/SceneStart.h"
#include "game/TextFormat.h"
#include "tests/game/GameWorld.h"

#include <algorithm>
#include <set>

namespace {

using game_testing::GameWorld;
using game_testing::kFrame;
using State = PlayManager::State;

// Drives a PlayManager in a simulated world through the end of a level and checks what the player
// sees, hears and may press. A test starts a level, may solve puzzles, then cuts the clock to one
// frame so that the screen runs through its Finished states to End. Texts, sprites, sounds and
// button state are read from the screen, and the continue button is pressed to see which star
// reaches the manager. Other tests start a single piece instead, such as the star animation, or
// stop in a chosen state. Delays and star thresholds are changed on the screen itself before they
// are used.
class ResultsTest : public ::testing::Test, public GameWorld {
  protected:
    // Ends the clock now and runs the results to the continue button; returns the states seen.
    std::set<State> runResults(PlayManager& screen) {
        // One frame is left, so the normal end of play is taken rather than a state forced from
        // outside.
        screen.remainingTime = kFrame;
        std::set<State> seen;
        // The condition also records the state at each poll, which is how a test can tell that
        // Finished5 was skipped. A non-fatal check is needed here because gtest's ASSERT macros
        // cannot be used in a function that returns a value; on a timeout the set is returned as
        // far as it got.
        EXPECT_TRUE(stepUntil([&] {
            seen.insert(screen.state());
            return screen.state() == State::End;
        }));
        return seen;
    }
    int count(const std::vector<std::string>& sounds, const char* clip) {
        // Whole names are compared by content, so "Star" does not count a longer clip name that
        // begins with it.
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
};

TEST_F(ResultsTest, WithNoPuzzleSolvedTheSecondLineEncouragesAndNoStarIsAwarded) {
    using engine::toolkit::Localization;
    PlayManager& screen = playLevel(0);
    const std::set<State> seen = runResults(screen);
    EXPECT_EQ(seen.count(State::Finished5), 0u) << "nothing to award";
    // The 60 is the level's full time, not the time played: runResults cut the clock short and the
    // line still says 60.
    EXPECT_EQ(screen.line1->text(), TextFormat::Format(Localization::get("Line1"), {std::int64_t{0}, 60.0f}));
    EXPECT_EQ(screen.line2->text(), Localization::get("Line2Alt"));
    EXPECT_FALSE(screen.resultStar->object().activeSelf());
    EXPECT_EQ(screen.successButton->localPosition(), screen.successButtonDest);
    EXPECT_EQ(screen.exitButton->object().localPosition(), screen.exitButtonDest);
    EXPECT_TRUE(screen.resultsTransform->activeSelf());

    // A star of 2 is planted so that the -1 expected below can only have been written by the
    // press, not left from before.
    manager()->highestStar = 2;
    click("successButton");
    EXPECT_EQ(manager()->highestStar, -1) << "the continue button hands the level's star over";
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Main"; }));
    EXPECT_EQ(manager()->highestSuccessfulLevel, -1);
}

TEST_F(ResultsTest, SolvedPuzzlesBelowTheFirstStarGiveTheTimePerPuzzle) {
    using engine::toolkit::Localization;
    PlayManager& screen = playLevel(0);
    solvePuzzle();
    solvePuzzle();
    const std::set<State> seen = runResults(screen);
    EXPECT_EQ(seen.count(State::Finished5), 0u);
    EXPECT_EQ(screen.line1->text(), TextFormat::Format(Localization::get("Line1"), {std::int64_t{2}, 60.0f}));
    // 60 seconds over 2 puzzles gives 30.0 per puzzle, written with the culture of the current
    // language.
    EXPECT_EQ(screen.line2->text(), TextFormat::Format(Localization::get("Line2"), {30.0f},
                                                       TextFormat::CultureOf(Localization::language())));
    // The literal text is checked too, because the line above formats its expected value with the
    // same TextFormat and would agree with a wrong separator.
    EXPECT_NE(screen.line2->text().find("30,0"), std::string::npos) << "Spanish: " << screen.line2->text();
}

TEST_F(ResultsTest, TheResultLinesWriteNumbersAsTheLanguageDoes) {
    using engine::toolkit::Localization;
    // Eight puzzles in 60 seconds make 7.5 each, a value whose only difference between the two
    // languages is the separator.
    const std::pair<const char*, const char*> cases[] = {{"Spanish", "7,5"}, {"English", "7.5"}};
    for (const auto& [language, perPuzzle] : cases) {
        SCOPED_TRACE(language);
        PlayManager& screen = playLevel(0);
        // Set after the level has started and before the results, so the line has to follow the
        // language in force when it is written.
        Localization::setLanguage(language);
        for (int i = 0; i < 8; ++i) {
            solvePuzzle();
        }
        runResults(screen);
        EXPECT_NE(screen.line2->text().find(perPuzzle), std::string::npos) << screen.line2->text();
    }
}

TEST_F(ResultsTest, TheResultsStarIsTheBestStarReached) {
    PlayManager& screen = playLevel(0);
    // With thresholds of 1 and 2, two solved puzzles pass both, and the higher index, 1, must win.
    // Star indexes count from 0, and -1 stands for no star.
    screen.stars[0].successCount = 1;
    screen.stars[1].successCount = 2;
    solvePuzzle();
    solvePuzzle();
    ASSERT_EQ(screen.highestStar, 1);
    // Drops the sounds of the puzzles, so the counts below cover the results alone.
    newSounds();
    runResults(screen);
    EXPECT_EQ(screen.resultStar->spriteName(), "StarSilver");
    EXPECT_EQ(screen.resultStarGlow->spriteName(), "StarSilverGlow");
    EXPECT_TRUE(screen.resultStar->object().activeSelf());
    const auto sounds = newSounds();
    EXPECT_EQ(count(sounds, "Star"), 1);
    EXPECT_EQ(count(sounds, "LevelOpen"), 1) << "the continue button enters with its sound";
    click("successButton");
    EXPECT_EQ(manager()->highestStar, 1);
}

TEST_F(ResultsTest, ALineIsTypedOneCharacterAtATimeWithAClickOnEverySecond) {
    const std::string line = "¡Hola, niño";  // 11 characters, two of them two bytes long
    for (const float dt : {kFrame, 0.25f}) {
        SCOPED_TRACE(dt);
        PlayManager& screen = playLevel(0);
        // A sixteenth of a second and the long frame of 0.25 are exact in binary, so a long frame
        // is worth exactly four characters.
        screen.charDelay = 1.0f / 16.0f;
        screen.remainingTime = kFrame;
        stepUntilState(State::Finished1);
        // The text is swapped after Finished1 has begun and before Finished3 types it; the typing
        // reads line1Text.
        screen.line1Text = line;
        stepUntilState(State::Finished3);
        newSounds();
        std::vector<std::string> shown{screen.line1->text()};
        int clicks = 0;
        while (screen.state() == State::Finished3) {
            step(1, dt);
            clicks += count(newSounds(), "Typewriter");
            // Only changes are kept, so frames that add no character do not count. The list starts
            // with the text before typing, hence twelve entries for eleven characters.
            if (screen.line1->text() != shown.back()) {
                shown.push_back(screen.line1->text());
            }
        }
        EXPECT_EQ(screen.line1->text(), line);
        // Clicks follow characters and not frames: 11 characters give 5 clicks, even when one long
        // frame types several of them.
        EXPECT_EQ(clicks, 5) << "after characters 2, 4, 6, 8 and 10";
        if (dt == kFrame) {
            ASSERT_EQ(shown.size(), 12u) << "eleven steps of one character";
            EXPECT_EQ(shown[1], "¡");
            EXPECT_EQ(shown[10], "¡Hola, niñ");
        } else {
            // Four characters a frame need about three frames for eleven, far fewer than the
            // eleven changes of the short frames.
            EXPECT_LT(shown.size(), 6u) << "a long frame types several characters";
        }
    }
}

TEST_F(ResultsTest, AStarWithoutFadeIsShownWhenItsGlowHasShrunk) {
    PlayManager& screen = playLevel(0);
    screen.fadeoutTime = 0.0f;
    screen.growTime = 0.25f;
    screen.shrinkTime = 0.125f;
    StarSprites sprites = screen.stars[2];
    // The animation runs as a task of its own, without a level end. Its first part has already run
    // when startTask returns, so the glow is checked before any step.
    engine::TaskHandle award = screen.startTask(screen.DoShowStar(sprites));
    EXPECT_TRUE(sprites.glow->object().activeSelf());
    EXPECT_FLOAT_EQ(sprites.glow->object().localScale().x, 0.01f);
    // Sixteen frames complete the growth of 0.25 seconds; the star must still be hidden at the
    // peak.
    step(16);
    EXPECT_FLOAT_EQ(sprites.glow->object().localScale().x, screen.growScale);
    EXPECT_FALSE(sprites.star->object().activeSelf());
    // Seven frames fall just short of the 0.125 second shrink and the eighth completes it, which
    // pins the end to one frame.
    step(7);
    EXPECT_TRUE(award.running());
    step(1);
    EXPECT_TRUE(award.finished());
    EXPECT_TRUE(sprites.star->object().activeSelf());
    EXPECT_FLOAT_EQ(sprites.glow->object().localScale().x, 1.0f);
    EXPECT_EQ(sprites.glow->color().a, 1.0f) << "no fade";
}

TEST_F(ResultsTest, TheContinueButtonTakesNoPressUntilTheResultsBringItIn) {
    PlayManager& screen = playLevel(0);
    const engine::toolkit::Button& next = *screen.successButton->getComponent<engine::toolkit::Button>();
    const SceneStart& fades = *world.findObjectOfType<SceneStart>();
    // Pressed while it waits off screen during play, and again at each step of the results.
    click("successButton");
    step(8);
    EXPECT_EQ(screen.state(), State::Play);
    EXPECT_FALSE(fades.animating) << "the level goes on";
    EXPECT_FALSE(next.isInteractable());
    screen.remainingTime = kFrame;
    std::set<State> pressedIn;
    while (screen.state() != State::Finished6) {
        ASSERT_FALSE(next.isInteractable()) << "state " << static_cast<int>(screen.state());
        // Each state is pressed once, on first sight. That pass does not step, so the next one
        // finds the state already in the set and moves on by a frame.
        if (pressedIn.insert(screen.state()).second) {
            click("successButton");
            ASSERT_FALSE(fades.animating) << "state " << static_cast<int>(screen.state());
        } else {
            step();
        }
    }
    // Finished6 has only just been entered; the button accepts presses one frame later.
    step();
    EXPECT_TRUE(next.isInteractable()) << "from the first frame it slides in";
    stepUntilState(State::End);
    click("successButton");
    EXPECT_TRUE(fades.animating);
}

// True when the rectangle outer holds all of inner.
bool Covers(const engine::render::Rect& outer, const engine::render::Rect& inner) {
    // Edges that touch count as covered and there is no tolerance: an outer span from 0 to 100
    // holds an inner one from 90 to 100, but not one to 101.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

engine::render::Rect ScreenRect(const engine::SceneObject& object) {
    return object.getComponent<engine::render::RectTransform>()->screenRect();
}

TEST_F(ResultsTest, WithoutAStarTheDiscShowsAnEmptyStarThatAnAwardedStarCovers) {
    for (const int stars : {0, 1}) {
        SCOPED_TRACE(stars);
        PlayManager& screen = playLevel(0);
        // With a threshold of 1, the number of puzzles solved is also the number of stars earned,
        // 0 or 1.
        screen.stars[0].successCount = 1;
        for (int i = 0; i < stars; ++i) {
            solvePuzzle();
        }
        runResults(screen);
        const engine::SceneObject* outline = object("resultsTransform/emptyStar");
        ASSERT_NE(outline, nullptr) << "the empty star is shown";
        EXPECT_EQ(outline->getComponent<engine::toolkit::Sprite>()->spriteName(), "StarEmpty");
        const engine::SceneObject& star = screen.resultStar->object();
        EXPECT_EQ(ScreenRect(*outline), ScreenRect(star)) << "in the star's own place";
        EXPECT_EQ(star.activeSelf(), stars == 1);
        const auto order = presentation.renderer().drawOrder();
        const auto at = [&order](const engine::SceneObject& drawn) {
            const auto* drawable = drawn.getComponent<engine::render::Drawable>();
            // A drawable that is not in the list gets the list's size, behind all drawn items. A
            // missing outline therefore fails the comparison, while a star that is not drawn does
            // not.
            return std::find_if(order.begin(), order.end(),
                                [drawable](const auto& item) { return item.drawable == drawable; }) -
                   order.begin();
        };
        EXPECT_LT(at(*outline), at(star)) << "an awarded star is drawn over it";
    }
}

TEST_F(ResultsTest, TheResultsPanelCoversTheWholeBoardOfEveryLevel) {
    for (const int level : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        PlayManager& screen = playLevel(level);
        runResults(screen);
        const engine::render::Rect panel = ScreenRect(*object("resultsTransform/panel"));
        std::vector<const engine::SceneObject*> board{object("goal"), object("total")};
        std::vector<const engine::SceneObject*> pending{screen.buttonsParent.get()};
        // Walks the whole tree under buttonsParent with a stack. Hidden objects are included, and
        // objects without a Drawable are passed over but their children are still visited.
        while (!pending.empty()) {
            const engine::SceneObject* node = pending.back();
            pending.pop_back();
            if (node->getComponent<engine::render::Drawable>()) {
                board.push_back(node);
            }
            pending.insert(pending.end(), node->children().begin(), node->children().end());
        }
        // Beyond goal and total at least three drawn parts must be found, so an empty walk cannot
        // pass.
        ASSERT_GT(board.size(), 4u);
        for (const engine::SceneObject* part : board) {
            ASSERT_NE(part, nullptr);
            EXPECT_TRUE(Covers(panel, ScreenRect(*part))) << part->path();
        }
    }
}

TEST_F(ResultsTest, AClockThatRunsOutDuringAPopEndsTheLevelRightAfterThePop) {
    PlayManager& screen = playLevel(0);
    screen.remainingTime = 0.125f;
    // Pressing a button that carries the goal itself makes the total right in one press and starts
    // the pop.
    screen.ButtonPressed(screen.goal, true);
    ASSERT_EQ(screen.state(), State::Success);
    step(16);
    // The clock stops at exactly zero and does not go below it, and the level end waits for Play
    // to return.
    EXPECT_EQ(screen.remainingTime, 0.0f) << "the clock runs during the pop";
    EXPECT_EQ(screen.state(), State::Success);
    stepUntilState(State::Play);
    step();
    EXPECT_EQ(screen.state(), State::Finished1) << "the first frame of play after the pop";
}

}  // namespace
