// The kerning of pairs of neighbouring code points in one font, learnt by measuring each pair once
// at FontLibrary::kMaxSize (where a whole pixel is a fine step) and kept while the font library is
// open. Text layout scales it down to predict line widths without shaping every line.
#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine::render {

class PairKerning {
  public:
    // Learns from the font of a name (see FontLibrary::get), opened at FontLibrary::kMaxSize when a
    // pair is new; a font that cannot be opened has no kerning.
    explicit PairKerning(std::string name) : name_(std::move(name)) {}

    // How far the pair's measured width at kMaxSize is from its glyphs' own, in pixels; the glyphs'
    // own width is taken halfway between their advances and their measured widths, as the ink of a
    // glyph may reach past its advance.
    float between(char32_t first, char32_t second);

  private:
    struct Single {
        float width{0.0f};
        float advance{0.0f};
    };

    const Single& single(TTF_Font* font, char32_t codePoint);

    // Pairs kept at most; past this many (a text of many scripts), the table starts again.
    static constexpr std::size_t kMaxPairs = 1u << 18;

    std::string name_;
    std::unordered_map<char32_t, Single> singles_;
    std::unordered_map<std::uint64_t, float> pairs_;
};

}  // namespace engine::render
