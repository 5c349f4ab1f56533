// The play screen's states: the fade-in hold, the countdown, the clock and its last-second ticks,
// the end of the clock, and the exit confirmation that freezes the level.
#include "engine/render/RectTransform.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/Sprite.h"
#include "game/NumberButton.h"
#include "game/SceneStart.h"
#include "tests/game/GameWorld.h"

#include <algorithm>

namespace {

using game_testing::GameWorld;
using game_testing::kFrame;
using State = PlayManager::State;

// Tests for the play screen from level load to leaving it, run in a simulated world that moves
// only when a test steps frames or clicks. Tests about the fade and the countdown start from
// loadLevel, which returns before either has run; the others start from playLevel with a game
// under way. They write fields such as remainingTime, timeWarn or successCount to reach a
// situation quickly, then step and read back state, labels and sounds. newSounds hands over what
// was played since the last call, so each call also sets the starting point for the next.
class PlayStateTest : public ::testing::Test, public GameWorld {
  protected:
    // Opens level 1 from level select and runs frames until the play scene is loaded.
    PlayManager& loadLevel() {
        // The index is set before the action, so both are in place when the first frame runs.
        GameManager& gameManager = startAtMain();
        gameManager.currentLevelIndex = 0;
        gameManager.action = "PlayLevel";
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and this
        // function must return a reference.
        EXPECT_TRUE(stepUntil([this] { return world.activeSceneName() == "Play"; }));
        // Drops the sounds made on the way here, so that a test counts only those of the play
        // scene.
        newSounds();
        return *play();
    }
    // The clip is compared with std::string's operator==, so the text decides and not the pointer.
    bool playing(const std::vector<std::string>& sounds, const char* clip) {
        return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
    }
};

TEST_F(PlayStateTest, NothingMovesDuringTheFadeIn) {
    PlayManager& screen = loadLevel();
    const SceneStart& fades = *world.findObjectOfType<SceneStart>();
    step();  // the fade starts with the scene's first frame
    int heldFrames = 0;
    // The checks come before the step, so each pass looks at a frame in which the fade is still
    // running. At 64 frames a second, 32 such frames make the half second.
    while (fades.animating) {
        EXPECT_EQ(screen.state(), State::CountdownAnimate);
        EXPECT_EQ(screen.timer, 0.0f);
        EXPECT_EQ(screen.countdownLabel->color().a, 0.0f);
        step();
        ++heldFrames;
    }
    EXPECT_EQ(heldFrames, 32) << "half a second of fade";
    // The loop stops on the frame that ends the fade, and the timer is first expected to have
    // moved one frame later.
    step();
    EXPECT_GT(screen.timer, 0.0f) << "the countdown starts after the fade-in";
}

TEST_F(PlayStateTest, CountsDownThreeTwoOneThenShowsThePuzzleAndStartsTheClock) {
    PlayManager& screen = loadLevel();
    std::vector<std::string> shown;
    int beeps = 0;
    int startFrame = -1;
    // The cap of 1000 frames, about 15 seconds of play time, turns a countdown that hangs into a
    // failed check instead of an endless loop.
    for (int frame = 0; screen.state() != State::Play && frame < 1000; ++frame) {
        step();
        const auto sounds = newSounds();
        // A digit stays up for many frames, so text is recorded only when it differs from the last
        // entry. The empty test comes first because back() needs an element.
        if (screen.countdownLabel->object().activeSelf() &&
            (shown.empty() || shown.back() != screen.countdownLabel->text())) {
            shown.push_back(screen.countdownLabel->text());
        }
        // Beeps are counted rather than just looked for, so a digit that beeped twice would push
        // the sum above 3.
        beeps += static_cast<int>(std::count(sounds.begin(), sounds.end(), "CountdownBeep"));
        if (playing(sounds, "CountdownStart")) {
            // Remembered to measure the gap to State::Play. This frame's beeps are already added
            // above, so all three must have sounded by now.
            startFrame = frame;
            EXPECT_EQ(beeps, 3);
            EXPECT_NE(screen.goalLabel->text(), "") << "the first puzzle shows with the start sound";
            EXPECT_FALSE(screen.countdownLabel->object().activeSelf());
            // The camera is off between the start sound and the start of play; the check after the
            // loop expects it on again.
            EXPECT_FALSE(screen.uiCamera->enabled());
        }
        // The wait of 0.4 seconds is 25.6 frames at 64 a second, and only whole frames can pass,
        // hence 26.
        if (screen.state() == State::Play) {
            // 0.4 seconds of countdownStartTime at 64 frames a second.
            EXPECT_EQ(frame - startFrame, 26);
            EXPECT_TRUE(playing(sounds, "PlayLoop"));
        } else {
            EXPECT_EQ(screen.timeLabel->text(), "60,0") << "the clock waits for the countdown, in Spanish";
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(beeps, 3);
    EXPECT_TRUE(screen.uiCamera->enabled());
    EXPECT_TRUE(screen.exitButton->enabled());
    // The comparison is exact: the frame that enters State::Play must not take any time off the
    // clock yet.
    EXPECT_EQ(screen.remainingTime, 60.0f);
}

// One run of the clock: ticksAt lists the clock's text at each tick, in order, with the decimal
// mark of the language.
struct TickCase {
    const char* language;
    float timeWarn;
    std::vector<std::string> ticksAt;
};

// With timeWarn at 15 the first tick is still expected at 9.0, not at 15.0 or 10.0, and neither
// setting ticks at 0.0.
TEST_F(PlayStateTest, TheLastSecondsTickWhenTheTenthsTurnToZero) {
    const TickCase cases[] = {
        {"English", 5.5f, {"5.0", "4.0", "3.0", "2.0", "1.0"}},
        {"English", 15.0f, {"9.0", "8.0", "7.0", "6.0", "5.0", "4.0", "3.0", "2.0", "1.0"}},
        {"Spanish", 5.5f, {"5,0", "4,0", "3,0", "2,0", "1,0"}},
        {"Spanish", 15.0f, {"9,0", "8,0", "7,0", "6,0", "5,0", "4,0", "3,0", "2,0", "1,0"}},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.timeWarn));
        PlayManager& screen = playLevel(0);
        engine::toolkit::Localization::setLanguage(c.language);
        screen.timeWarn = c.timeWarn;
        // Above the larger timeWarn of 15, so that in every case the clock crosses the warning
        // time while it runs.
        screen.remainingTime = 16.0f;
        std::vector<std::string> ticks;
        while (screen.state() == State::Play) {
            // Steps of 0.02 seconds keep the same tenth on the label for about five frames, so a
            // tick repeated while the text stands still would add a second entry.
            step(1, 0.02f);
            for (const std::string& sound : newSounds()) {
                if (sound == "TimeEnding") {
                    ticks.push_back(screen.timeLabel->text());
                }
            }
        }
        EXPECT_EQ(ticks, c.ticksAt);
    }
}

TEST_F(PlayStateTest, AFrameLongerThanTheTimeLeftEndsTheLevelAtZero) {
    PlayManager& screen = playLevel(0);
    screen.remainingTime = 0.3f;
    // Taken before the long frame; the whole second is then expected on top of it, not just the
    // 0.3 seconds that were left.
    const float played = manager()->timePlayed;
    step(1, 1.0f);
    EXPECT_EQ(screen.remainingTime, 0.0f);
    EXPECT_EQ(screen.timeLabel->text(), "0,0");
    EXPECT_EQ(screen.state(), State::Finished1);
    EXPECT_FLOAT_EQ(manager()->timePlayed, played + 1.0f);
    // Kept in a variable because a second call would no longer return these sounds.
    const auto sounds = newSounds();
    EXPECT_TRUE(playing(sounds, "TimeEnded"));
    EXPECT_FALSE(screen.exitButton->enabled());
    for (const auto& tile : screen.buttons) {
        EXPECT_FALSE(tile->Button()->enabled()) << "the board takes no more clicks";
    }
    EXPECT_FALSE(screen.object().getComponent<engine::audio::AudioSource>()->isPlaying());
}

TEST_F(PlayStateTest, TheExitConfirmationFreezesTheClockAndThePopButNotTheStar) {
    PlayManager& screen = playLevel(0);
    // One success is enough for the first star, so the single solved puzzle below also sets off
    // its award.
    screen.stars[0].successCount = 1;
    // Reports the whole goal as one tile turned on, which solves the puzzle without looking for a
    // matching pair.
    screen.ButtonPressed(screen.goal, true);
    step(4);
    ASSERT_EQ(screen.state(), State::Success);
    click("exitButton");
    ASSERT_TRUE(screen.paused);
    EXPECT_TRUE(screen.confirmExit->activeSelf());
    // Read once the confirmation is open, so the frames spent on the click itself do not disturb
    // the comparison.
    const float left = screen.remainingTime;
    const float popTimer = screen.timer;
    engine::SceneObject& glow = screen.stars[0].glow->object();
    const engine::Vec3 glowScale = glow.localScale();

    click(screen.buttons.front()->object());
    EXPECT_FALSE(screen.buttons.front()->IsActive()) << "the confirmation covers the board";
    // Half a second, long enough for a clock or pop that still ran to show a difference.
    step(32);
    EXPECT_EQ(screen.remainingTime, left);
    EXPECT_EQ(screen.timer, popTimer);
    EXPECT_EQ(screen.state(), State::Success);
    EXPECT_NE(glow.localScale(), glowScale) << "the star's award goes on";

    click("confirmExit/noButton");
    EXPECT_FALSE(screen.paused);
    EXPECT_FALSE(screen.confirmExit->activeSelf());
    // The clock is already lower when the click returns, so it runs again at once.
    EXPECT_LT(screen.remainingTime, left);
    stepUntilState(State::Play);
}

TEST_F(PlayStateTest, TheExitConfirmationAsksWithABigPlayOnPictureAndAHouseNeverTheCross) {
    PlayManager& screen = playLevel(0);
    click("exitButton");
    ASSERT_TRUE(screen.confirmExit->activeSelf());
    // Walks the whole tree under the confirmation with a stack of nodes still to visit, so a
    // sprite at any depth is checked. The order of the visits does not matter.
    std::vector<const engine::SceneObject*> pending{screen.confirmExit.get()};
    while (!pending.empty()) {
        const engine::SceneObject* node = pending.back();
        pending.pop_back();
        if (const auto* sprite = node->getComponent<engine::toolkit::Sprite>()) {
            EXPECT_NE(sprite->spriteName(), "ButtonExit") << node->path();
        }
        pending.insert(pending.end(), node->children().begin(), node->children().end());
    }
    const engine::SceneObject& stay = *object("confirmExit/noButton");
    const engine::SceneObject& leave = *object("confirmExit/yesButton");
    EXPECT_EQ(stay.getComponent<engine::toolkit::Sprite>()->spriteName(), "ButtonStay");
    EXPECT_EQ(leave.getComponent<engine::toolkit::Sprite>()->spriteName(), "ButtonLeave");
    // Compares the areas on screen, since the two buttons could differ in shape as well as in
    // size.
    const auto area = [](const engine::SceneObject& button) {
        const auto rect = button.getComponent<engine::render::RectTransform>()->screenRect();
        return rect.w * rect.h;
    };
    EXPECT_GT(area(stay), area(leave)) << "going on with the game is the bigger picture";
    click("confirmExit/noButton");
    EXPECT_FALSE(screen.paused) << "the play-on picture goes back to the game";
}

TEST_F(PlayStateTest, ConfirmingTheExitFadesOutAndLeavesWithQuit) {
    PlayManager& screen = playLevel(0);
    manager()->highestStar = 1;  // a star from an earlier level must not count for this one
    click("exitButton");
    click("confirmExit/yesButton");
    // The scene must not change on the click itself: the fade runs first, with the play scene
    // still active.
    EXPECT_TRUE(world.findObjectOfType<SceneStart>()->animating);
    EXPECT_EQ(world.activeSceneName(), "Play");
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Main"; }));
    EXPECT_EQ(manager()->highestSuccessfulLevel, -1) << "a quit level records nothing";
    (void)screen;
}

}  // namespace
