// Measuring pairs of code points once each at the largest font size.
#include "engine/render/PairKerning.h"

#include "engine/render/FontLibrary.h"

#include <string>

namespace engine::render {
namespace {

// Works out how far two neighbouring code points move together or apart, by measuring the pair and
// each one alone at the largest font size. A lookup first tries the stored pairs; a new pair is
// encoded as UTF-8, measured and stored, with the single measurements cached separately for reuse
// in other pairs. The encoding takes one to four bytes depending on the range: U+00E9 becomes C3
// A9.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace

// The reference stays valid when later insertions rehash the table, which between() relies on
// while it holds two of them.
const PairKerning::Single& PairKerning::single(TTF_Font* font, char32_t codePoint) {
    auto found = singles_.find(codePoint);
    if (found == singles_.end()) {
        std::string bytes;
        appendUtf8(bytes, codePoint);
        const Single measured{FontLibrary::measure(font, FontLibrary::kMaxSize, bytes).x,
                              FontLibrary::advance(font, FontLibrary::kMaxSize, codePoint)};
        found = singles_.emplace(codePoint, measured).first;
    }
    return found->second;
}

float PairKerning::between(char32_t first, char32_t second) {
    // The first code point fills the high half, so "AV" and "VA" are separate pairs.
    const std::uint64_t key = (static_cast<std::uint64_t>(first) << 32) | second;
    if (const auto found = pairs_.find(key); found != pairs_.end()) {
        return found->second;
    }
    if (pairs_.size() >= kMaxPairs) {
        pairs_.clear();
    }
    // Fetched afresh for each new pair, since the library may have closed the font in the
    // meantime.
    TTF_Font* font = FontLibrary::get(name_, FontLibrary::kMaxSize);
    float kerning = 0.0f;
    if (font) {
        std::string bytes;
        appendUtf8(bytes, first);
        appendUtf8(bytes, second);
        const float together = FontLibrary::measure(font, FontLibrary::kMaxSize, bytes).x;
        const Single& a = single(font, first);
        const Single& b = single(font, second);
        // With a pair width of 700, widths 380 and 360 and advances 370 and 350, this gives 700 -
        // 730 = -30: the pair sits closer.
        kerning = together - 0.5f * (a.width + b.width + a.advance + b.advance);
    }
    // The zero of a font that could not be opened is stored as well.
    pairs_.emplace(key, kerning);
    return kerning;
}

}  // namespace engine::render
