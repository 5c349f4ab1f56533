// Fill amounts.
#include "engine/toolkit/FilledSprite.h"

#include <algorithm>
#include <cmath>

namespace engine::toolkit {

// Both constructors put the sprite's style in Filled mode, and setFillAmount keeps its amount in
// range.
FilledSprite::FilledSprite() {
    style_.mode = render::PictureMode::Filled;
}

FilledSprite::FilledSprite(std::string spriteName) : Sprite(std::move(spriteName)) {
    style_.mode = render::PictureMode::Filled;
}

void FilledSprite::setFillAmount(float amount) {
    // NaN and both infinities give 0; 1.5 gives 1.
    style_.fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine::toolkit
