// Where a picture, a text or a fill lands on screen: a rectangle in logical pixels before rotation,
// turned by angle degrees clockwise about pivot (given from the rectangle's top-left corner), and
// mirrored when the scale that placed it was negative.
#pragma once

#include "engine/render/Rect.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine::render {

struct Quad {
    Rect rect;
    float angle{0.0f};
    Vec2 pivot;
    bool flipX{false};
    bool flipY{false};

    // The rectangle's corners on screen, turned about the pivot: top-left, top-right, bottom-right,
    // bottom-left before the turn.
    std::array<Vec2, 4> turnedCorners() const {
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        const float cosA = std::cos(radians);
        const float sinA = std::sin(radians);
        const Vec2 centre{rect.x + pivot.x, rect.y + pivot.y};
        std::array<Vec2, 4> corners{Vec2{rect.x, rect.y}, Vec2{rect.right(), rect.y},
                                    Vec2{rect.right(), rect.bottom()}, Vec2{rect.x, rect.bottom()}};
        for (Vec2& corner : corners) {
            const Vec2 d = corner - centre;
            corner = {centre.x + d.x * cosA - d.y * sinA, centre.y + d.x * sinA + d.y * cosA};
        }
        return corners;
    }

    friend bool operator==(const Quad&, const Quad&) = default;
};

}  // namespace engine::render
