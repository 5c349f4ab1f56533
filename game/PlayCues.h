// The play screen's cues for a young child, beside the controller they watch: the total badge
// turns a warning colour and wobbles once when the total passes the goal, the clock badge turns
// warm red and pulses with each tick of the last seconds, and a cover dims the board while the
// countdown digits show. Presentation only: reads PlayManager, plays no sound, changes no rule.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "engine/toolkit/Sprite.h"

#include <string>

class PlayManager;

class PlayCues : public engine::Component {
  public:
    template <class T>
    using Ref = engine::Ref<T>;

    // ---- scene settings ----
    Ref<PlayManager> playManager;             // the controller whose level is shown
    Ref<engine::toolkit::Sprite> totalBadge;  // plate behind the running total
    std::string totalPicture;                 // its picture up to the goal...
    std::string totalOverPicture;             // ...and above it
    float wobbleTime{0.5f};                   // seconds of the wobble when the total passes the goal
    float wobbleAngle{10.0f};                 // its largest tilt, degrees
    float wobbleSwings{3.0f};                 // back-and-forth swings in that time
    Ref<engine::toolkit::Sprite> clockBadge;  // plate behind the level clock
    std::string clockPicture;                 // its picture before the warning time...
    std::string clockWarningPicture;          // ...and from it on
    float pulseScale{1.15f};                  // the clock badge's size at each tick of the last seconds
    float pulseTime{0.35f};                   // seconds it takes to settle back after a tick
    Ref<engine::SceneObject> countdownCover;  // dims the board while a countdown digit shows

    // True while the total is above the goal of the puzzle shown.
    bool TotalOver() const;
    // True from the warning time on, once the clock runs.
    bool ClockWarning() const;

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    void UpdateTotal(bool frozen);
    void UpdateClock(const PlayManager& manager);
    void UpdateCover(const PlayManager& manager);

    bool wasOver_{false};
    float wobbleTimer_{0.0f};
    engine::Vec3 clockScale_{1.0f, 1.0f, 1.0f};  // the clock badge's own scale, between pulses
};
