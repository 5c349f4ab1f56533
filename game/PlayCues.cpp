// The total's warning and wobble, the clock's last-seconds look and pulse, and the countdown cover.
#include "game/PlayCues.h"

#include "engine/core/Time.h"
#include "game/PlayManager.h"
#include "game/SceneStart.h"
#include "game/Tween.h"

#include <cmath>
#include <numbers>

namespace {

bool ClockRuns(PlayManager::State state) {
    return static_cast<int>(state) >= static_cast<int>(PlayManager::State::Play);
}

}  // namespace

bool PlayCues::TotalOver() const {
    const PlayManager* manager = playManager.get();
    return manager && manager->goal > 0 && manager->total > manager->goal;
}

bool PlayCues::ClockWarning() const {
    const PlayManager* manager = playManager.get();
    return manager && ClockRuns(manager->state()) && manager->remainingTime <= manager->timeWarn;
}

void PlayCues::onStart() {
    if (const engine::toolkit::Sprite* clock = clockBadge.get()) {
        clockScale_ = clock->object().localScale();
    }
}

void PlayCues::onUpdate() {
    const PlayManager* manager = playManager.get();
    if (!manager) {
        return;
    }
    // The cues stand still whenever the level does: during scene fades and the exit confirmation.
    const SceneStart* fades = manager->sceneStart.get();
    const bool frozen = manager->paused || (fades && fades->animating);
    UpdateTotal(frozen);
    UpdateClock(*manager);
    UpdateCover(*manager);
}

void PlayCues::UpdateTotal(bool frozen) {
    engine::toolkit::Sprite* badge = totalBadge.get();
    if (!badge) {
        return;
    }
    const bool over = TotalOver();
    if (over && !wasOver_) {
        wobbleTimer_ = 0.0f;
    }
    wasOver_ = over;
    badge->setSpriteName(over ? totalOverPicture : totalPicture);
    float tilt = 0.0f;
    if (over && wobbleTimer_ < wobbleTime) {
        if (!frozen) {
            wobbleTimer_ += engine::Time::deltaTime();
        }
        const float t = Tween::Progress(wobbleTimer_, wobbleTime);
        // A swing that dies away: a shake of "too much" that settles by itself.
        tilt = wobbleAngle * std::sin(2.0f * std::numbers::pi_v<float> * wobbleSwings * t) * (1.0f - t);
    }
    badge->object().setLocalRotation(tilt);
}

void PlayCues::UpdateClock(const PlayManager& manager) {
    engine::toolkit::Sprite* badge = clockBadge.get();
    if (!badge) {
        return;
    }
    const bool warning = ClockWarning();
    badge->setSpriteName(warning ? clockWarningPicture : clockPicture);
    float pulse = 1.0f;
    const float left = manager.remainingTime;
    if (warning) {
        // The last seconds tick as the clock's tenths turn to zero, that is half a tenth above each
        // whole second; the badge swells at that moment and settles back, so it beats with the ticks.
        constexpr float kHalfTenth = 0.05f;
        const float second = std::ceil(left - kHalfTenth);
        const float sinceTick = second + kHalfTenth - left;
        if (second >= 1.0f && sinceTick < pulseTime) {
            pulse = 1.0f + (pulseScale - 1.0f) * (1.0f - Tween::Smooth(sinceTick / pulseTime));
        }
    }
    badge->object().setLocalScale({clockScale_.x * pulse, clockScale_.y * pulse, clockScale_.z});
}

void PlayCues::UpdateCover(const PlayManager& manager) {
    engine::SceneObject* cover = countdownCover.get();
    if (!cover) {
        return;
    }
    const engine::toolkit::Label* digit = manager.countdownLabel.get();
    const bool counting = digit && digit->object().activeSelf();
    if (cover->activeSelf() != counting) {
        cover->setActive(counting);
    }
}
