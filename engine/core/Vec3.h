// A small three-component vector for positions and scales. The engine draws in a plane; z orders
// nothing and is kept only so that positions and scales read like those of any scene graph.
#pragma once

namespace engine {

struct Vec3 {
    float x{0.0f};
    float y{0.0f};
    float z{0.0f};

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    // Component-wise product, as used for scales.
    friend Vec3 scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

}  // namespace engine
