// The interpolations of the game's animations: the progress of a timed step, straight and smooth
// (smoothstep 3t² − 2t³) interpolation of positions and scales.
#pragma once

#include "engine/core/Vec3.h"

#include <algorithm>

class Tween {
  public:
    // min(timer / duration, 1), and 1 for a duration of zero or less (the step is over at once).
    static float Progress(float timer, float duration) {
        return duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
    }
    // Smoothstep of t clamped to 0..1.
    static float Smooth(float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    }
    // a + (b − a) × t.
    static engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) { return a + (b - a) * t; }
    // a + (b − a) × smoothstep(t).
    static engine::Vec3 SmoothLerp(engine::Vec3 a, engine::Vec3 b, float t) { return Lerp(a, b, Smooth(t)); }
    // The same scale on all three axes.
    static engine::Vec3 Uniform(float scale) { return {scale, scale, scale}; }
};
