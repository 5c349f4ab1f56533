// Screen quads of local rectangles: scale first, then rotation about the object's origin.
#include "engine/render/Placement.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {

// Converts rectangles and points of an object's own frame to the screen. Both routes scale about
// the frame's origin and then differ: place leaves the rectangle unturned and passes the rotation
// on as an angle with a pivot, while toScreen applies the turn itself, and bounds encloses four
// corners turned that way.
Placement Placement::of(const SceneObject& object) {
    const Vec3 position = object.position();
    const Vec3 scale = object.lossyScale();
    return {{position.x, position.y}, {scale.x, scale.y}, object.rotation()};
}

Quad Placement::place(const Rect& local) const {
    Quad quad;
    float x = origin.x + local.x * scale.x;
    float y = origin.y + local.y * scale.y;
    float w = local.w * scale.x;
    float h = local.h * scale.y;
    // A negative scale gives a negative extent, so the corner moves and the mirroring becomes a
    // flip. Origin 100, local x 10, width 20 and scale -1 give x = 90, w = -20, then x = 70, w =
    // 20.
    if (w < 0.0f) {
        x += w;
        w = -w;
        quad.flipX = true;
    }
    if (h < 0.0f) {
        y += h;
        h = -h;
        quad.flipY = true;
    }
    quad.rect = {x, y, w, h};
    quad.angle = rotation;
    // Measured from the final corner, so it must follow the flips above; the turn stays about the
    // object's origin.
    quad.pivot = {origin.x - x, origin.y - y};
    return quad;
}

Vec2 Placement::toScreen(Vec2 local) const {
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosA = std::cos(radians);
    const float sinA = std::sin(radians);
    const float x = local.x * scale.x;
    const float y = local.y * scale.y;
    return {origin.x + x * cosA - y * sinA, origin.y + x * sinA + y * cosA};
}

Rect Placement::bounds(const Rect& local) const {
    const Vec2 corners[4] = {toScreen({local.x, local.y}), toScreen({local.right(), local.y}),
                             toScreen({local.right(), local.bottom()}), toScreen({local.x, local.bottom()})};
    float left = corners[0].x;
    float right = corners[0].x;
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (const Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace engine::render
