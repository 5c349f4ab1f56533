// The splash's animation, fades and text.
#include "platform/ui/BixAppSplash.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RectTransform.h"

namespace Vorsa::Framework::UI {
namespace {

// The seconds of each step of the wiper, as the splash's timeline was authored.
constexpr float kFirstWait = 0.5f;
constexpr float kSoundToFirstJump = 0.14f;
constexpr float kFirstToSecondJump = 0.49f;
constexpr float kSecondJumpToUncover = 0.33000004f;
constexpr float kPictureHold = 3.0f;
constexpr float kTextDelay = 1.5f;
// The offsets of the wiper's left edge at its first and second jump.
constexpr float kFirstJumpOffset = 170.0f;
constexpr float kSecondJumpOffset = 311.0f;

// An object without a sound source is passed over in silence, so a missing sound never holds up
// the timeline.
void PlaySourceOf(engine::SceneObject& object) {
    if (auto* source = object.getComponent<engine::audio::AudioSource>()) {
        source->play();
    }
}

}  // namespace

// The two tasks run side by side on their own clocks. The picture is uncovered after 0.5 + 0.14 +
// 0.49 + 0.33 = 1.46 seconds, the text is opaque after about 1.5 + 1 = 2.5, and the closing fade
// starts at about 4.46. A change to one timeline does not move the other.
void BixAppSplash::onCreate() {
    startTask(Animation());
    startTask(FadeText());
}

engine::Task BixAppSplash::Animation() {
    // Started without being awaited, so the black clears during the first wait of the wiper.
    startTask(FadeIn());
    SetWiperOffset(0.0f);
    co_await engine::waitSeconds(kFirstWait);
    PlaySourceOf(object());
    co_await engine::waitSeconds(kSoundToFirstJump);
    SetWiperOffset(kFirstJumpOffset);
    co_await engine::waitSeconds(kFirstToSecondJump);
    SetWiperOffset(kSecondJumpOffset);
    co_await engine::waitSeconds(kSecondJumpToUncover);
    if (engine::ui::Image* cover = wiper.get()) {
        cover->object().setActive(false);
    }
    if (engine::ui::Image* black = fader.get()) {
        PlaySourceOf(black->object());
    }
    co_await engine::waitSeconds(kPictureHold);
    // This fade is awaited, so donePlaying turns true only once the screen has darkened.
    const engine::TaskHandle fadeOut = startTask(FadeOut());
    co_await fadeOut;
    donePlaying = true;
    object().setActive(false);
}

// Adding twice the frame time makes t reach 1 after half a second. The fader is fetched again
// after each wait, and the timing runs on without it when it is gone.
engine::Task BixAppSplash::FadeIn() {
    float t = 0.0f;
    if (engine::ui::Image* black = fader.get()) {
        black->setColor(engine::render::Color{0.0f, 0.0f, 0.0f, 1.0f - t});
    }
    while (true) {
        co_await engine::nextFrame();
        t += 2.0f * engine::Time::deltaTime();
        if (t > 1.0f) {
            break;
        }
        if (engine::ui::Image* black = fader.get()) {
            black->setAlpha(1.0f - t);
        }
    }
}

engine::Task BixAppSplash::FadeOut() {
    float t = 0.0f;
    if (engine::ui::Image* black = fader.get()) {
        black->setColor(engine::render::Color{0.0f, 0.0f, 0.0f, t});
    }
    while (true) {
        co_await engine::nextFrame();
        t += 2.0f * engine::Time::deltaTime();
        if (t > 1.0f) {
            break;
        }
        if (engine::ui::Image* black = fader.get()) {
            black->setAlpha(t);
        }
    }
}

// The text is made transparent before the delay, so it cannot show early.
engine::Task BixAppSplash::FadeText() {
    if (engine::ui::Text* line = text.get()) {
        line->setColor(engine::render::Color{kTextRed, kTextGreen, kTextBlue, 0.0f});
    }
    co_await engine::waitSeconds(kTextDelay);
    float t = 0.0f;
    while (t <= 1.0f) {
        if (engine::ui::Text* line = text.get()) {
            line->setAlpha(t);
        }
        co_await engine::nextFrame();
        t += engine::Time::deltaTime();
    }
    // The loop can leave at an alpha below 1 (t of 0.99, then 1.006), so the end value is set
    // here.
    if (engine::ui::Text* line = text.get()) {
        line->setAlpha(1.0f);
    }
}

// Only the left edge moves: the y part of the offset is read back and written unchanged.
void BixAppSplash::SetWiperOffset(float x) {
    if (engine::ui::Image* cover = wiper.get()) {
        engine::render::RectTransform& rect = engine::render::RectTransform::of(cover->object());
        rect.setOffsetMin({x, rect.offsetMin().y});
    }
}

}  // namespace Vorsa::Framework::UI
