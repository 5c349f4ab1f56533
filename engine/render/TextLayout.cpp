// Rich-text tags, line breaking and aligned drawing of texts.
#include "engine/render/TextLayout.h"

#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace engine::render {
namespace {

// A text without tags, and the colour in force from each byte offset on.
struct Styled {
    std::string plain;
    std::vector<std::pair<std::size_t, std::optional<Color>>> colors{{0, std::nullopt}};
};

Styled parse(std::string_view text, bool rich) {
    Styled styled;
    if (!rich) {
        styled.plain = text;
        return styled;
    }
    std::vector<std::optional<Color>> stack;
    auto current = [&stack]() { return stack.empty() ? std::nullopt : stack.back(); };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            const std::string_view tag = close == std::string_view::npos ? "" : text.substr(i, close - i + 1);
            if (tag.starts_with("<color=")) {
                std::string_view value = tag.substr(7, tag.size() - 8);
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                    value.back() == value.front()) {
                    value = value.substr(1, value.size() - 2);
                }
                if (const auto color = Color::parse(value)) {
                    stack.push_back(color);
                    styled.colors.emplace_back(styled.plain.size(), current());
                    i = close + 1;
                    continue;
                }
            } else if (tag == "</color>" && !stack.empty()) {
                stack.pop_back();
                styled.colors.emplace_back(styled.plain.size(), current());
                i = close + 1;
                continue;
            }
        }
        styled.plain.push_back(text[i]);
        ++i;
    }
    return styled;
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The code point that starts at byte at, and its length in bytes; a byte that starts no valid
// sequence is one replacement character.
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) {
        return {0xFFFD, 1};
    }
    char32_t codePoint = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if (!isContinuationByte(text[at + k])) {
            return {0xFFFD, 1};
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3Fu);
    }
    return {codePoint, length};
}

// What wrapping knows of one code point at the layout's size: its advance and the horizontal
// extent of its ink, in raster pixels.
struct Glyph {
    float advance{0.0f};
    float inkLeft{0.0f};
    float inkRight{0.0f};
};

// Predicts widths of stretches of one text from glyph metrics and the kerning of each pair of
// neighbouring code points, learnt at the largest font size and scaled down: the prediction of a
// line is off by a pixel or two, where the advances alone can be off by twenty. Each pair is looked
// up once per layout.
class WidthModel {
  public:
    WidthModel(std::string_view fontName, TTF_Font* font, int rasterSize)
        : font_(font),
          kerning_(FontLibrary::kerning(fontName)),
          rasterSize_(rasterSize),
          ratio_(static_cast<float>(std::clamp(rasterSize, FontLibrary::kMinSize, FontLibrary::kMaxSize)) /
                 static_cast<float>(FontLibrary::kMaxSize)) {}

    const Glyph& glyph(char32_t codePoint) {
        if (codePoint < 128) {
            std::optional<Glyph>& known = ascii_[codePoint];
            if (!known) {
                known = learn(codePoint);
            }
            return *known;
        }
        auto found = others_.find(codePoint);
        if (found == others_.end()) {
            found = others_.emplace(codePoint, learn(codePoint)).first;
        }
        return found->second;
    }

    // The kerning between two neighbours, in raster pixels.
    float kerning(char32_t first, char32_t second) {
        if (first < 128 && second < 128) {
            float& known = asciiPairs_[first * 128 + second];
            if (known == kUnknown) {
                known = kerning_.between(first, second) * ratio_;
            }
            return known;
        }
        const std::uint64_t key = (static_cast<std::uint64_t>(first) << 32) | second;
        auto found = otherPairs_.find(key);
        if (found == otherPairs_.end()) {
            found = otherPairs_.emplace(key, kerning_.between(first, second) * ratio_).first;
        }
        return found->second;
    }

  private:
    static constexpr float kUnknown = -1.0e30f;

    Glyph learn(char32_t codePoint) const {
        Glyph glyph;
        glyph.advance = FontLibrary::advance(font_, rasterSize_, codePoint);
        glyph.inkRight = glyph.advance;
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        if (font_ && TTF_GlyphMetrics32(font_, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY,
                                        &advance) == 0) {
            glyph.inkLeft = static_cast<float>(minX);
            glyph.inkRight = static_cast<float>(maxX);
        }
        return glyph;
    }

    TTF_Font* font_;
    PairKerning& kerning_;
    int rasterSize_;
    float ratio_;
    std::array<std::optional<Glyph>, 128> ascii_{};
    std::unordered_map<char32_t, Glyph> others_;
    std::vector<float> asciiPairs_ = std::vector<float>(std::size_t{128} * 128, kUnknown);
    std::unordered_map<std::uint64_t, float> otherPairs_;
};

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style, float width, float scale)
    : text_(text), style_(style), width_(width), scale_(scale > 0.0f ? scale : 1.0f) {
    rasterSize_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(style.size) * scale_)));
    Styled styled = parse(text, style.richText);
    plain_ = std::move(styled.plain);
    colors_ = std::move(styled.colors);
    TTF_Font* font = FontLibrary::get(style.font, rasterSize_);
    if (style.wrap && width > 0.0f) {
        wrapLines(font, lines_);
    } else {
        for (std::size_t paragraph = 0; paragraph <= plain_.size();) {
            const std::size_t end = std::min(plain_.find('\n', paragraph), plain_.size());
            lines_.push_back({paragraph, end, -1.0f});
            paragraph = end + 1;
        }
    }
    lineHeight_ = FontLibrary::lineHeight(style.font, rasterSize_) / scale_ * style.lineSpacing;
    glyphHeight_ = FontLibrary::measure(font, rasterSize_, "").y / scale_;
    height_ = lines_.empty() ? 0.0f : static_cast<float>(lines_.size() - 1) * lineHeight_ + glyphHeight_;
}

void TextLayout::measureLines() const {
    if (measured_) {
        return;
    }
    measured_ = true;
    TTF_Font* font = FontLibrary::get(style_.font, rasterSize_);
    const std::vector<std::pair<std::size_t, std::size_t>> fallback = fallbackStretches(font);
    TTF_Font* fallbackFont =
        fallback.empty() ? nullptr : FontLibrary::get(FontLibrary::kFallbackFont, rasterSize_);
    // Calls piece(from, to, inFallback) for the pieces of [from, to) that one font draws, in order.
    auto eachPiece = [&](std::size_t from, std::size_t to, const auto& piece) {
        for (const auto& [stretchFrom, stretchTo] : fallback) {
            if (stretchTo <= from || stretchFrom >= to) {
                continue;
            }
            const std::size_t start = std::max(stretchFrom, from);
            const std::size_t end = std::min(stretchTo, to);
            if (start > from) {
                piece(from, start, false);
            }
            piece(start, end, true);
            from = end;
        }
        if (from < to) {
            piece(from, to, false);
        }
    };
    auto measure = [&](std::size_t from, std::size_t to) {
        float width = 0.0f;
        eachPiece(from, to, [&](std::size_t a, std::size_t b, bool inFallback) {
            width += FontLibrary::measure(inFallback ? fallbackFont : font, rasterSize_,
                                          std::string_view(plain_).substr(a, b - a))
                         .x;
        });
        return width / scale_;
    };
    auto crossesFallback = [&](std::size_t from, std::size_t to) {
        return std::any_of(fallback.begin(), fallback.end(),
                           [&](const auto& stretch) { return stretch.first < to && stretch.second > from; });
    };
    float widest = 0.0f;
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        // Named copies rather than a structured binding: the pieces' lambda below captures them.
        const std::size_t from = lines_[index].from;
        const std::size_t to = lines_[index].to;
        const float knownWidth = lines_[index].width;
        const float y = static_cast<float>(index) * lineHeight_;
        const float lineW = knownWidth >= 0.0f && !crossesFallback(from, to) ? knownWidth : measure(from, to);
        lineWidths_.push_back(lineW);
        widest = std::max(widest, lineW);
        // One run per stretch of one colour; a run at either end of its line needs no measure of
        // its own.
        for (std::size_t c = 0; c < colors_.size(); ++c) {
            const std::size_t runFrom = std::max(from, colors_[c].first);
            const std::size_t runTo = std::min(to, c + 1 < colors_.size() ? colors_[c + 1].first : to);
            if (runFrom >= runTo) {
                continue;
            }
            eachPiece(runFrom, runTo, [&](std::size_t a, std::size_t b, bool inFallback) {
                const float x = a == from ? 0.0f : measure(from, a);
                const float right = b == to ? lineW : measure(from, b);
                runs_.push_back({plain_.substr(a, b - a), colors_[c].second,
                                 inFallback ? std::string(FontLibrary::kFallbackFont) : std::string(),
                                 static_cast<int>(index), x, y, right - x, glyphHeight_});
            });
        }
    }
    size_ = {widest, height_};
}

std::vector<std::pair<std::size_t, std::size_t>> TextLayout::fallbackStretches(TTF_Font* font) const {
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    if (!font) {
        return stretches;  // a missing font draws stand-in bars for every character alike
    }
    TTF_Font* fallback = nullptr;
    for (std::size_t at = 0; at < plain_.size();) {
        const auto [codePoint, length] = decode(plain_, at);
        // The text's own font has every character of plain ASCII; only the others are looked up.
        if (codePoint >= 0x80 && !FontLibrary::provides(font, codePoint)) {
            if (!fallback) {
                fallback = FontLibrary::get(FontLibrary::kFallbackFont, rasterSize_);
            }
            if (FontLibrary::provides(fallback, codePoint)) {
                if (!stretches.empty() && stretches.back().second == at) {
                    stretches.back().second = at + length;
                } else {
                    stretches.emplace_back(at, at + length);
                }
            }
        }
        at += length;
    }
    return stretches;
}

const std::vector<TextLayout::Run>& TextLayout::runs() const {
    measureLines();
    return runs_;
}

Vec2 TextLayout::size() const {
    measureLines();
    return size_;
}

void TextLayout::wrapLines(TTF_Font* font, std::vector<Line>& lines) const {
    const std::string& plain = plain_;
    const std::string_view text(plain);
    // The box in raster pixels, where widths are predicted and measured.
    const float width = width_ * scale_;
    // The predicted pen position where each byte's code point starts, before its kerning with the
    // code point ahead of it; a stretch starts after that kerning and ends before the next one.
    WidthModel model(style_.font, font, rasterSize_);
    const auto before = std::make_unique_for_overwrite<float[]>(plain.size() + 1);
    {
        float sum = 0.0f;
        char32_t previous = '\n';
        for (std::size_t i = 0; i < plain.size();) {
            const auto [codePoint, length] = decode(text, i);
            for (std::size_t k = 0; k < length; ++k) {
                before[i + k] = sum;
            }
            if (previous != '\n' && codePoint != '\n') {
                sum += model.kerning(previous, codePoint);
            }
            sum += model.glyph(codePoint).advance;
            previous = codePoint;
            i += length;
        }
        before[plain.size()] = sum;
    }
    auto previousCharacter = [&](std::size_t at) {
        --at;
        while (at > 0 && isContinuationByte(plain[at])) {
            --at;
        }
        return at;
    };
    // The predicted width of [from, to): the pen's travel, and the ink of the first and last glyphs
    // where it reaches out of their advances.
    auto predicted = [&](std::size_t from, std::size_t to) {
        float start = before[from];
        const char32_t first = decode(text, from).first;
        const Glyph& firstGlyph = model.glyph(first);
        if (from > 0 && plain[from - 1] != '\n') {
            start += model.kerning(decode(text, previousCharacter(from)).first, first);
        }
        const Glyph& lastGlyph = model.glyph(decode(text, previousCharacter(to)).first);
        return before[to] - start + std::max(0.0f, lastGlyph.inkRight - lastGlyph.advance) -
               std::min(0.0f, firstGlyph.inkLeft);
    };
    // How far the measure may be from the prediction: a pixel or two for rounding and for the ink of
    // the ends (more for larger letters), and a little more for each letter, whose kerning is known
    // only to a small fraction of a pixel. This is about twice the largest difference seen between
    // the two on kerned capitals, random letters and prose from 13 to 68 pixels.
    const float perByte = static_cast<float>(rasterSize_) / 1536.0f;
    const float fixedMargin = 1.5f + static_cast<float>(rasterSize_) / 128.0f;
    auto measure = [&](std::size_t from, std::size_t to) {
        return FontLibrary::measure(font, rasterSize_, text.substr(from, to - from)).x;
    };
    // Whether [from, to) fits the box when measured; its measured width goes to measuredWidth, or
    // -1 when the prediction was sure enough to leave it unmeasured.
    float measuredWidth = -1.0f;
    auto fits = [&](std::size_t from, std::size_t to) {
        measuredWidth = -1.0f;
        const float guess = predicted(from, to);
        const float margin = fixedMargin + perByte * static_cast<float>(to - from);
        if (guess + margin <= width) {
            return true;
        }
        if (guess - margin > width) {
            return false;
        }
        measuredWidth = measure(from, to);
        return measuredWidth <= width;
    };
    auto nextCharacter = [&](std::size_t at, std::size_t limit) {
        ++at;
        while (at < limit && isContinuationByte(plain[at])) {
            ++at;
        }
        return at;
    };
    auto logical = [&](float measured) { return measured >= 0.0f ? measured / scale_ : -1.0f; };

    for (std::size_t paragraph = 0; paragraph <= plain.size();) {
        const std::size_t end = std::min(plain.find('\n', paragraph), plain.size());
        const std::size_t linesBefore = lines.size();
        std::size_t lineStart = paragraph;
        std::size_t lineEnd = paragraph;
        float lineWidth = -1.0f;
        bool lineHasWord = false;
        for (std::size_t cursor = paragraph; cursor < end;) {
            std::size_t wordStart = cursor;
            while (wordStart < end && plain[wordStart] == ' ') {
                ++wordStart;
            }
            if (wordStart >= end) {
                break;
            }
            const std::size_t wordEnd = std::min(end, plain.find(' ', wordStart));
            if (fits(lineStart, wordEnd)) {
                lineEnd = wordEnd;
                lineWidth = measuredWidth;
                lineHasWord = true;
                cursor = wordEnd;
            } else if (lineHasWord) {
                lines.push_back({lineStart, lineEnd, logical(lineWidth)});
                lineStart = wordStart;
                lineHasWord = false;
                cursor = wordStart;
            } else {
                // A word wider than the box: cut it after the last character that fits, at least one.
                std::size_t cut = nextCharacter(lineStart, wordEnd);
                float cutWidth = -1.0f;
                for (std::size_t next = cut; next < wordEnd;) {
                    next = nextCharacter(next, wordEnd);
                    if (!fits(lineStart, next)) {
                        break;
                    }
                    cut = next;
                    cutWidth = measuredWidth;
                }
                lines.push_back({lineStart, cut, logical(cutWidth)});
                lineStart = cut;
                cursor = cut;
            }
        }
        if (lineHasWord || lines.size() == linesBefore) {
            const std::size_t last = lineHasWord ? lineEnd : lineStart;
            lines.push_back({lineStart, last, last == lineStart ? 0.0f : logical(lineWidth)});
        }
        paragraph = end + 1;
    }
}

const TextLayout& TextLayout::reuse(std::optional<TextLayout>& slot, std::string_view text,
                                    const TextStyle& style, float width, float scale) {
    if (!slot || !slot->matches(text, style, width, scale)) {
        slot.emplace(text, style, width, scale);
    }
    return *slot;
}

void TextLayout::draw(Canvas& canvas, const Placement& at, const Rect& local, Color color) const {
    if (color.a <= 0.0f || runs().empty()) {
        return;
    }
    float top = local.y;
    if (style_.vertical == VerticalAlign::Middle) {
        top = local.y + (local.h - height_) * 0.5f;
    } else if (style_.vertical == VerticalAlign::Bottom) {
        top = local.bottom() - height_;
    }
    for (const Run& run : runs()) {
        const float lineW = lineWidths_[static_cast<std::size_t>(run.line)];
        float left = local.x;
        if (style_.horizontal == HorizontalAlign::Center) {
            left = local.x + (local.w - lineW) * 0.5f;
        } else if (style_.horizontal == HorizontalAlign::Right) {
            left = local.right() - lineW;
        }
        const Color runColor = run.color ? run.color->withAlpha(run.color->a * color.a) : color;
        canvas.drawText(run.font.empty() ? std::string_view(style_.font) : std::string_view(run.font),
                        rasterSize_, run.text, at.place({left + run.x, top + run.y, run.w, run.h}), runColor);
    }
}

std::string TextLayout::plainText(std::string_view text) {
    return parse(text, true).plain;
}

float TextLayout::lineWidth(std::string_view text, const TextStyle& style) {
    return FontLibrary::measure(style.font, style.size, text).x;
}

}  // namespace engine::render
