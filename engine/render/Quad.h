// Where a picture, a text or a fill lands on screen: a rectangle in logical pixels before rotation,
// turned by angle degrees clockwise about pivot (given from the rectangle's top-left corner), and
// mirrored when the scale that placed it was negative.
#pragma once

#include "engine/render/Rect.h"

namespace engine::render {

struct Quad {
    Rect rect;
    float angle{0.0f};
    Vec2 pivot;
    bool flipX{false};
    bool flipY{false};

    friend bool operator==(const Quad&, const Quad&) = default;
};

}  // namespace engine::render
