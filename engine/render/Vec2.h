// A two-component vector for screen positions, sizes, anchors and pivots in logical pixels
// (x to the right, y down, origin at the top-left corner of the 1280x720 screen).
#pragma once

namespace engine::render {

struct Vec2 {
    float x{0.0f};
    float y{0.0f};

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

}  // namespace engine::render
