// An axis-aligned rectangle in logical pixels: its top-left corner and its size.
#pragma once

#include "engine/render/Vec2.h"

#include <algorithm>

namespace engine::render {

struct Rect {
    float x{0.0f};
    float y{0.0f};
    float w{0.0f};
    float h{0.0f};

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // True when the point lies inside; the right and bottom edges are outside.
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool empty() const { return w <= 0.0f || h <= 0.0f; }
    // The overlap of two rectangles (empty when they do not meet).
    Rect intersection(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        const float r = std::min(right(), other.right());
        const float b = std::min(bottom(), other.bottom());
        return {left, top, std::max(0.0f, r - left), std::max(0.0f, b - top)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::render
