// A colour with alpha, each channel a fraction from 0 to 1, as scene settings and tints use it.
// Also reads the colour names and "#rrggbb" / "#rrggbbaa" texts that rich text and settings use.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::render {

struct Color {
    float r{1.0f};
    float g{1.0f};
    float b{1.0f};
    float a{1.0f};

    // A colour from 0..255 channel values.
    static constexpr Color fromBytes(int red, int green, int blue, int alpha = 255) {
        return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                static_cast<float>(blue) / 255.0f, static_cast<float>(alpha) / 255.0f};
    }
    // The colour of a name ("cyan", "red", ...) or of "#rrggbb" / "#rrggbbaa"; none when unknown.
    static std::optional<Color> parse(std::string_view text);

    // The same colour with another alpha.
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // A channel as 0..255, rounded and clamped.
    static std::uint8_t toByte(float channel);

    // Channel-wise product, as tints combine.
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend bool operator==(const Color&, const Color&) = default;

    // Straight interpolation from a to b at t (not clamped).
    static constexpr Color lerp(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

}  // namespace engine::render
