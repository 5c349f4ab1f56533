// The corner's per-level rows: the level's best star, its name and number of runs, and a small line
// chart of the sums solved per minute in its last runs (one scale for every level, so the rows
// compare). Rebuilds its pieces under its own object at each Show.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/PlayFigures.h"

#include <vector>

class ProgressChart : public engine::Component {
  public:
    // Draws the rows of the figures.
    void Show(const PlayFigures& figures);
    // The top of the shared scale of the line charts, in sums per minute.
    float scaleTop() const { return scaleTop_; }

    static constexpr float kWidth = 560.0f;
    static constexpr float kRowHeight = 100.0f;

  private:
    void Clear();
    void ShowLevel(std::size_t index, const PlayFigures::Level& level, float top);

    std::vector<engine::Ref<engine::SceneObject>> pieces_;
    float scaleTop_{0.0f};
};
