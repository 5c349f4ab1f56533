// Colour names and hexadecimal colour texts.
#include "engine/render/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace engine::render {
namespace {

// Turns colour texts into Color values and channels back into bytes. Color::parse takes a leading
// "#" as the mark of a hexadecimal text and reads it in pairs through hexDigit; other texts are
// looked up in this table in lower case, so its names must be lower case too. A text that fits
// neither form gives none.
constexpr std::array<std::pair<std::string_view, Color>, 16> kNamed{{
    {"black", Color::fromBytes(0, 0, 0)},
    {"blue", Color::fromBytes(0, 0, 255)},
    {"brown", Color::fromBytes(165, 42, 42)},
    {"cyan", Color::fromBytes(0, 255, 255)},
    {"darkblue", Color::fromBytes(0, 0, 160)},
    {"green", Color::fromBytes(0, 128, 0)},
    {"grey", Color::fromBytes(128, 128, 128)},
    {"lightblue", Color::fromBytes(173, 216, 230)},
    {"lime", Color::fromBytes(0, 255, 0)},
    {"magenta", Color::fromBytes(255, 0, 255)},
    {"navy", Color::fromBytes(0, 0, 128)},
    {"orange", Color::fromBytes(255, 165, 0)},
    {"purple", Color::fromBytes(128, 0, 128)},
    {"red", Color::fromBytes(255, 0, 0)},
    {"white", Color::fromBytes(255, 255, 255)},
    {"yellow", Color::fromBytes(255, 255, 0)},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    // Outside the digit range 0 to 15, so parse can tell a bad character from a zero.
    return -1;
}

}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = text.substr(1);
        if (digits.size() != 6 && digits.size() != 8) {
            return std::nullopt;
        }
        // Alpha starts at 255, so six digits give an opaque colour.
        std::array<int, 4> bytes{0, 0, 0, 255};
        for (std::size_t i = 0; i < digits.size(); i += 2) {
            const int high = hexDigit(digits[i]);
            const int low = hexDigit(digits[i + 1]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // In "#ffa500" the pair "a5" at i = 2 sets channel 1, green, to 10 * 16 + 5 = 165.
            bytes[i / 2] = high * 16 + low;
        }
        return fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, color] : kNamed) {
        if (name == lowered) {
            return color;
        }
    }
    return std::nullopt;
}

std::uint8_t Color::toByte(float channel) {
    // The negated test also catches NaN, which fails every comparison and would otherwise reach
    // lround.
    if (!(channel > 0.0f)) {
        return 0;
    }
    // A channel of 0.5 gives 127.5, which rounds to 128; anything above 1 gives 255.
    return static_cast<std::uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
}

}  // namespace engine::render
