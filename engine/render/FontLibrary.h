// The app's fonts through SDL2_ttf: "Quicksand-Bold" is the file fonts/Quicksand-Bold.ttf under the
// assets folder, opened once per pixel size (at most kMaxOpenFonts at a time; the least recently
// used is closed first). A missing or unreadable font is logged once; its texts are then measured
// with an estimate and drawn as stand-in bars.
#pragma once

#include "engine/render/Vec2.h"

#include <SDL_ttf.h>

#include <cstddef>
#include <string_view>

namespace engine::render {

class FontLibrary {
  public:
    // The font used when a text names none: a clear, rounded face for children.
    static constexpr std::string_view kDefaultFont = "Quicksand-Bold";
    static constexpr std::size_t kMaxOpenFonts = 48;
    static constexpr int kMinSize = 4;
    static constexpr int kMaxSize = 512;

    // The font of a name at a pixel size (clamped to kMinSize..kMaxSize), or nullptr when it cannot be
    // opened.
    static TTF_Font* get(std::string_view name, int pixelSize);
    // Width and height of one line of UTF-8 text.
    static Vec2 measure(std::string_view name, int pixelSize, std::string_view text);
    // The same with a font already at hand (nullptr: the estimate used for missing fonts).
    static Vec2 measure(TTF_Font* font, int pixelSize, std::string_view text);
    // The advance of one code point in a font at hand (nullptr: the estimate for missing fonts).
    // Summed over a text it estimates the text's width, without kerning: a guide for where a line
    // may end, never the measure itself.
    static float advance(TTF_Font* font, int pixelSize, char32_t codePoint);
    // Distance from one line's top to the next.
    static float lineHeight(std::string_view name, int pixelSize);
    // Closes every font.
    static void clear();
};

}  // namespace engine::render
