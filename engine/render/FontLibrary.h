// The app's fonts through SDL2_ttf: "Quicksand-Bold" is the file fonts/Quicksand-Bold.ttf under the
// assets folder, opened once per pixel size (at most kMaxOpenFonts at a time; the least recently
// used is closed first). A missing or unreadable font is logged once; its texts are then measured
// with an estimate and drawn as stand-in bars. Characters a font lacks (an emoji in a player's
// name) are drawn with the fallback font, a system font of wide coverage, instead of empty boxes. The kerning
// of each font's pairs of letters, which text layout learns, is kept here as long as the fonts.
#pragma once

#include "engine/render/PairKerning.h"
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
    // The name of the fallback font: the first of kFallbackFiles that exists.
    static constexpr std::string_view kFallbackFont = "(fallback)";
    static constexpr std::string_view kFallbackFiles[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

    // The font of a name at a pixel size (clamped to kMinSize..kMaxSize), or nullptr when it cannot be
    // opened.
    static TTF_Font* get(std::string_view name, int pixelSize);
    // True when a font at hand has its own glyph for a code point.
    static bool provides(TTF_Font* font, char32_t codePoint);
    // Width and height of one line of UTF-8 text.
    static Vec2 measure(std::string_view name, int pixelSize, std::string_view text);
    // The same with a font already at hand (nullptr: the estimate used for missing fonts).
    static Vec2 measure(TTF_Font* font, int pixelSize, std::string_view text);
    // The advance of one code point in a font at hand (nullptr: the estimate for missing fonts).
    // Summed over a text it estimates the text's width, without kerning: a guide for where a line
    // may end, never the measure itself.
    static float advance(TTF_Font* font, int pixelSize, char32_t codePoint);
    // The kerning of pairs of code points of the font of a name, kept until clear().
    static PairKerning& kerning(std::string_view name);
    // Distance from one line's top to the next.
    static float lineHeight(std::string_view name, int pixelSize);
    // Closes every font and forgets their kerning.
    static void clear();
};

}  // namespace engine::render
