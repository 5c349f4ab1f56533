// The corner's bar chart: minutes played on each of the last 14 days, today on the right, each
// bar over its day of the month, with the tallest day's minutes written on the scale. Rebuilds its
// pieces under its own object at each Show.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/PlayFigures.h"

#include <array>
#include <vector>

class MinutesChart : public engine::Component {
  public:
    // Draws the bars of the minutes per day, the last one being today.
    void Show(const std::array<float, PlayFigures::kDays>& minutesPerDay,
              const Vorsa::Framework::Managers::PlatformDateTime& today);
    // The height of each bar drawn, in logical pixels, oldest first.
    const std::vector<float>& barHeights() const { return barHeights_; }

    static constexpr float kWidth = 540.0f;
    static constexpr float kHeight = 150.0f;

  private:
    void Clear();

    std::vector<engine::Ref<engine::SceneObject>> pieces_;
    std::vector<float> barHeights_;
};
