// How an object's own frame sits on the screen: its world position, scale and rotation about z.
// Maps rectangles of that frame to screen quads (for drawing) and points both ways (for hits).
#pragma once

#include "engine/render/Quad.h"

namespace engine {
class SceneObject;
}

namespace engine::render {

struct Placement {
    Vec2 origin;
    Vec2 scale{1.0f, 1.0f};
    float rotation{0.0f};  // degrees, clockwise on screen

    // The placement of an object's frame in the world.
    static Placement of(const SceneObject& object);
    // The screen quad of a rectangle of this frame.
    Quad place(const Rect& local) const;
    // A point of this frame on screen.
    Vec2 toScreen(Vec2 local) const;
    // The axis-aligned screen bounds of a rectangle of this frame.
    Rect bounds(const Rect& local) const;
};

}  // namespace engine::render
