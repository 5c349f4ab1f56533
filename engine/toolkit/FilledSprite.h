// A sprite drawn only up to a fill amount from 0 to 1: from its left edge (Horizontal) or from
// its bottom edge up (Vertical), as progress bars fill.
#pragma once

#include "engine/toolkit/Sprite.h"

namespace engine::toolkit {

class FilledSprite : public Sprite {
  public:
    FilledSprite();
    explicit FilledSprite(std::string spriteName);

    float fillAmount() const { return style_.fillAmount; }
    // Sets the fill amount, clamped to 0..1.
    void setFillAmount(float amount);
    render::FillDirection fillDirection() const { return style_.fillDirection; }
    void setFillDirection(render::FillDirection direction) { style_.fillDirection = direction; }
};

}  // namespace engine::toolkit
