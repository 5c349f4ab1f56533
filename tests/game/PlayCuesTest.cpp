// The play screen's cues for a child: the total badge as the total passes the goal, the clock badge
// in the last seconds, and the cover under the countdown digits.
#include "engine/render/RectTransform.h"
#include "game/NumberButton.h"
#include "game/PlayCues.h"
#include "tests/game/GameWorld.h"

#include <algorithm>

namespace {

using game_testing::GameWorld;
using game_testing::kFrame;
using State = PlayManager::State;

// True when the rectangle outer holds all of inner.
bool Covers(const engine::render::Rect& outer, const engine::render::Rect& inner) {
    // Touching edges count as covered: an inner rectangle equal to the outer one passes.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The tests read the cues from the outside: sprite names, rotation, scale and drawing order, after
// stepping the world frame by frame.
class PlayCuesTest : public ::testing::Test, public GameWorld {
  protected:
    // Searched for on each call, so it gives the cues of the play screen loaded now. A play scene
    // has to be loaded, since the result is used unchecked.
    PlayCues& cues() const { return *world.findObjectOfType<PlayCues>(); }
    // Where a drawable comes in this frame's drawing order; -1 when it is not drawn.
    int drawIndex(const engine::render::Drawable* drawable) {
        // Drawables are drawn in list order, so a lower index lies beneath a higher one.
        const auto order = presentation.renderer().drawOrder();
        const auto found = std::find_if(order.begin(), order.end(),
                                        [drawable](const auto& item) { return item.drawable == drawable; });
        return found == order.end() ? -1 : static_cast<int>(found - order.begin());
    }
};

TEST_F(PlayCuesTest, ATotalAboveTheGoalTurnsItsBadgeRedWithAWobbleThatSettles) {
    PlayManager& screen = playLevel(0);
    step(2 * 64);  // the goal has been said
    // Empties the list of sounds, so that the check further down hears only what the wobble might
    // have added.
    newSounds();
    const engine::toolkit::Sprite& badge = *cues().totalBadge.get();
    EXPECT_EQ(badge.spriteName(), "TotalBadge");
    // One above the goal is the smallest total that is over it. The press goes straight to the
    // screen, so no tile with that number is needed.
    const int over = screen.goal + 1;
    screen.ButtonPressed(over, true);
    EXPECT_EQ(screen.state(), State::Play) << "going past the goal is no error";
    EXPECT_EQ(screen.totalLabel->text(), std::to_string(over));
    float widest = 0.0f;
    // 64 frames are one second of play. The greatest tilt is collected over that time, and the
    // rotation must be exactly zero after it, so the wobble has to settle within the second.
    for (int frame = 0; frame < 64; ++frame) {
        step();
        EXPECT_EQ(badge.spriteName(), "TotalBadgeOver");
        // The badge swings to both sides, so the size of the angle is compared without its sign.
        widest = std::max(widest, std::abs(badge.object().localRotation()));
    }
    EXPECT_GT(widest, 3.0f) << "it wobbles";
    EXPECT_LE(widest, cues().wobbleAngle);
    EXPECT_EQ(badge.object().localRotation(), 0.0f) << "and settles, still red";
    EXPECT_TRUE(newSounds().empty()) << "no sound of its own";

    // Passing false takes the same number back. The total returns to zero, which the label shows
    // as an empty text.
    screen.ButtonPressed(over, false);
    step();
    EXPECT_EQ(badge.spriteName(), "TotalBadge") << "back at or under the goal";
    EXPECT_EQ(screen.totalLabel->text(), "");
}

TEST_F(PlayCuesTest, TheWobbleFreezesWithTheExitConfirmation) {
    PlayManager& screen = playLevel(0);
    screen.ButtonPressed(screen.goal + 1, true);
    // Four frames in, the wobble is still under way, so there is a tilt to freeze.
    step(4);
    click("exitButton");
    const float tilt = cues().totalBadge->object().localRotation();
    // Without this the comparison below would prove nothing, as a badge at rest would also stay
    // unchanged.
    ASSERT_NE(tilt, 0.0f);
    // One second, in which a running wobble would have come to rest at zero.
    step(64);
    EXPECT_EQ(cues().totalBadge->object().localRotation(), tilt);
}

TEST_F(PlayCuesTest, FromTheWarningTimeTheClockBadgeIsWarmRedAndBeatsWithEachTick) {
    PlayManager& screen = playLevel(0);
    const engine::toolkit::Sprite& badge = *cues().clockBadge.get();
    // Cuts the level down to its last seven seconds, enough for the five ticks counted at the end.
    screen.remainingTime = 7.0f;
    int ticks = 0;
    while (screen.state() == State::Play) {
        step(1, 1.0f / 50.0f);
        // Worked out after the step from the same clock that the badge follows. The comparison
        // includes the warning time itself.
        const bool warning = screen.remainingTime <= screen.timeWarn;
        EXPECT_EQ(badge.spriteName(), warning ? "ClockBadgeWarning" : "ClockBadge") << screen.remainingTime;
        const float scale = badge.object().localScale().x;
        const auto sounds = newSounds();
        // newSounds() is read once per frame, so a tick is counted in the very frame in which it
        // sounds, and the scale can be checked against it.
        if (std::count(sounds.begin(), sounds.end(), "TimeEnding") > 0) {
            ++ticks;
            EXPECT_GT(scale, 1.1f) << "the badge swells with the tick at " << screen.timeLabel->text();
        }
        if (!warning || screen.remainingTime == 0.0f) {
            EXPECT_EQ(scale, 1.0f) << screen.remainingTime;
        }
        // Ticks fall on whole seconds, so this is the time since the last one: at 4.3 seconds left
        // it is 5 - 4.3 = 0.7. Between 0.5 and 0.9 the badge must be back at its own size, and the
        // frames close to the next tick are left out.
        const float sinceTick = std::ceil(screen.remainingTime) - screen.remainingTime;
        if (warning && sinceTick > 0.5f && sinceTick < 0.9f) {
            EXPECT_EQ(scale, 1.0f) << "settled between ticks at " << screen.remainingTime;
        }
    }
    EXPECT_EQ(ticks, 5) << "the ticks themselves stay as they were";
    EXPECT_EQ(badge.spriteName(), "ClockBadgeWarning") << "the clock at zero stays red";
}

TEST_F(PlayCuesTest, TheCountdownDigitsShowOnADimmedBoardNeverOverBareTiles) {
    GameManager& gameManager = startAtMain();
    gameManager.currentLevelIndex = 3;
    gameManager.action = "PlayLevel";
    // Stops in the first frame in which the play scene is active, so that the countdown is watched
    // from its beginning.
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Play"; }));
    PlayManager& screen = *play();
    const engine::SceneObject& cover = *cues().countdownCover.get();
    const auto* coverRect = cover.getComponent<engine::render::RectTransform>();
    int digitFrames = 0;
    while (screen.state() != State::Play) {
        step();
        const engine::toolkit::Label& digit = *screen.countdownLabel.get();
        // A label that is off or fully transparent shows no digit, and such frames say nothing
        // about the cover.
        if (!digit.object().activeSelf() || digit.color().a == 0.0f) {
            continue;
        }
        ++digitFrames;
        ASSERT_TRUE(cover.activeSelf()) << "state " << static_cast<int>(screen.state());
        const int coverAt = drawIndex(cover.getComponent<engine::render::Drawable>());
        // Together with the check in the loop below this fixes the order from back to front:
        // tiles, cover, digit.
        EXPECT_LT(coverAt, drawIndex(&digit));
        for (const auto& tile : screen.buttons) {
            const auto* tileSprite = tile->object().getComponent<engine::render::Drawable>();
            EXPECT_LT(drawIndex(tileSprite), coverAt) << tile->object().path();
            // Tiles and cover may have different parents, so they are compared by their rectangles
            // on the screen and not by local positions.
            const auto tileRect = tile->object().getComponent<engine::render::RectTransform>()->screenRect();
            EXPECT_TRUE(Covers(coverRect->screenRect(), tileRect)) << tile->object().path();
        }
    }
    // Makes sure that the loop really met visible digits, since otherwise its checks would have
    // passed without running.
    EXPECT_GT(digitFrames, 0);
    EXPECT_FALSE(cover.activeSelf()) << "the board shows with the first puzzle";
    EXPECT_NE(screen.goal, 0);
}

}  // namespace
