// Rich-text tags, line breaking and aligned drawing of texts.
#include "engine/render/TextLayout.h"

#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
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

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style, float width, float scale)
    : text_(text), style_(style), width_(width), scale_(scale > 0.0f ? scale : 1.0f) {
    rasterSize_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(style.size) * scale_)));
    const Styled styled = parse(text, style.richText);
    const std::string& plain = styled.plain;
    TTF_Font* font = FontLibrary::get(style.font, rasterSize_);
    auto measure = [&](std::size_t from, std::size_t to) {
        return FontLibrary::measure(font, rasterSize_, std::string_view(plain).substr(from, to - from)).x /
               scale_;
    };
    const bool wrapping = style.wrap && width > 0.0f;

    std::vector<Line> lines;
    if (wrapping) {
        wrapLines(plain, font, lines);
    } else {
        for (std::size_t paragraph = 0; paragraph <= plain.size();) {
            const std::size_t end = std::min(plain.find('\n', paragraph), plain.size());
            lines.push_back({paragraph, end, -1.0f});
            paragraph = end + 1;
        }
    }

    const float lineHeight = FontLibrary::lineHeight(style.font, rasterSize_) / scale_ * style.lineSpacing;
    const float glyphHeight = FontLibrary::measure(font, rasterSize_, "").y / scale_;
    float widest = 0.0f;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const auto [from, to, knownWidth] = lines[index];
        const float y = static_cast<float>(index) * lineHeight;
        const float lineW = knownWidth >= 0.0f ? knownWidth : measure(from, to);
        lineWidths_.push_back(lineW);
        widest = std::max(widest, lineW);
        // One run per stretch of one colour; a run at either end of its line needs no measure of
        // its own.
        for (std::size_t c = 0; c < styled.colors.size(); ++c) {
            const std::size_t runFrom = std::max(from, styled.colors[c].first);
            const std::size_t runTo =
                std::min(to, c + 1 < styled.colors.size() ? styled.colors[c + 1].first : to);
            if (runFrom >= runTo) {
                continue;
            }
            const float x = runFrom == from ? 0.0f : measure(from, runFrom);
            const float right = runTo == to ? lineW : measure(from, runTo);
            runs_.push_back({plain.substr(runFrom, runTo - runFrom), styled.colors[c].second,
                             static_cast<int>(index), x, y, right - x, glyphHeight});
        }
    }
    size_ = {widest, lines.empty() ? 0.0f : static_cast<float>(lines.size() - 1) * lineHeight + glyphHeight};
}

void TextLayout::wrapLines(const std::string& plain, TTF_Font* font, std::vector<Line>& lines) const {
    const std::string_view text(plain);
    const float width = width_;
    auto measure = [&](std::size_t from, std::size_t to) {
        return FontLibrary::measure(font, rasterSize_, text.substr(from, to - from)).x / scale_;
    };
    // The estimated width of every prefix of the text, from the advances of its code points: where
    // a line will end is guessed from these sums in constant time, and only the guess is measured.
    std::vector<float> before(plain.size() + 1, 0.0f);
    {
        std::array<float, 128> ascii{};
        ascii.fill(-1.0f);
        std::unordered_map<char32_t, float> others;
        float sum = 0.0f;
        for (std::size_t i = 0; i < plain.size();) {
            const auto [codePoint, length] = decode(text, i);
            float advance = 0.0f;
            if (codePoint < 128) {
                float& known = ascii[codePoint];
                if (known < 0.0f) {
                    known = FontLibrary::advance(font, rasterSize_, codePoint) / scale_;
                }
                advance = known;
            } else {
                auto found = others.find(codePoint);
                if (found == others.end()) {
                    found =
                        others.emplace(codePoint, FontLibrary::advance(font, rasterSize_, codePoint) / scale_)
                            .first;
                }
                advance = found->second;
            }
            for (std::size_t k = 0; k < length; ++k) {
                before[i + k] = sum;
            }
            sum += advance;
            i += length;
        }
        before[plain.size()] = sum;
    }
    auto estimate = [&](std::size_t from, std::size_t to) { return before[to] - before[from]; };
    // A stretch whose estimate is this far past the box is surely wider than the box: it is not
    // measured, so that the rest of a long word is never measured line after line.
    const float surelyWider = 2.0f * width + 2.0f * static_cast<float>(style_.size);
    // Kerning narrows a line by far less than a twentieth of the box and half a letter: a longer
    // line whose estimate is past this does not fit, and is not measured to learn so.
    const float clearlyWider = 1.05f * width + 0.5f * static_cast<float>(style_.size);
    // The measured width of [from, to) when it fits the box, or a negative value when it does not.
    auto fitting = [&](std::size_t from, std::size_t to) {
        if (estimate(from, to) > surelyWider) {
            return -1.0f;
        }
        const float w = measure(from, to);
        return w <= width ? w : -1.0f;
    };
    auto nextCharacter = [&](std::size_t at, std::size_t limit) {
        ++at;
        while (at < limit && isContinuationByte(plain[at])) {
            ++at;
        }
        return at;
    };
    auto previousCharacter = [&](std::size_t at, std::size_t floor) {
        --at;
        while (at > floor && isContinuationByte(plain[at])) {
            --at;
        }
        return at;
    };

    struct Word {
        std::size_t start;
        std::size_t end;
    };
    std::vector<Word> candidates;  // the words a line may take, the first one always among them
    std::size_t knownWordStart = std::string::npos;  // the word whose end was last looked for
    std::size_t knownWordEnd = 0;
    for (std::size_t paragraph = 0; paragraph <= plain.size();) {
        const std::size_t end = std::min(plain.find('\n', paragraph), plain.size());
        auto wordFrom = [&](std::size_t cursor) -> std::optional<Word> {
            while (cursor < end && plain[cursor] == ' ') {
                ++cursor;
            }
            if (cursor >= end) {
                return std::nullopt;
            }
            // A word that is cut over several lines is looked for once, not once per line.
            if (knownWordStart == std::string::npos || cursor < knownWordStart || cursor >= knownWordEnd) {
                knownWordStart = cursor;
                knownWordEnd = std::min(end, plain.find(' ', cursor));
            }
            return Word{cursor, knownWordEnd};
        };
        const std::size_t linesBefore = lines.size();
        std::size_t lineStart = paragraph;
        for (std::optional<Word> first = wordFrom(paragraph); first;) {
            const float firstWidth = fitting(lineStart, first->end);
            if (firstWidth < 0.0f) {
                // A word wider than the box: cut it after the last character that fits (at least
                // one), guessed from the estimates and then measured.
                const std::size_t least = nextCharacter(lineStart, first->end);
                const float* const from = before.data() + least;
                const float* const to = before.data() + first->end;
                // The first character past the box by the estimates; the cut is guessed just before it.
                const std::size_t past =
                    least +
                    static_cast<std::size_t>(std::upper_bound(from, to, before[lineStart] + width) - from);
                std::size_t cut = past > least ? previousCharacter(past, least) : least;
                float cutWidth = fitting(lineStart, cut);
                if (cutWidth >= 0.0f) {
                    for (std::size_t next = cut; next < first->end;) {
                        next = nextCharacter(next, first->end);
                        if (estimate(lineStart, next) > clearlyWider) {
                            break;
                        }
                        const float nextWidth = fitting(lineStart, next);
                        if (nextWidth < 0.0f) {
                            break;
                        }
                        cut = next;
                        cutWidth = nextWidth;
                    }
                } else {
                    while (cut > least) {
                        cut = previousCharacter(cut, least);
                        cutWidth = fitting(lineStart, cut);
                        if (cutWidth >= 0.0f) {
                            break;
                        }
                    }
                }
                lines.push_back({lineStart, cut, cutWidth >= 0.0f ? cutWidth : -1.0f});
                lineStart = cut;
                first = wordFrom(cut);
                continue;
            }
            // The line holds its first word. The words after it that fit by the estimates are
            // candidates; the last of them is measured, and the line ends at the last word that
            // fits when measured.
            candidates.clear();
            candidates.push_back(*first);
            std::optional<Word> after = wordFrom(first->end);
            while (after && estimate(lineStart, after->end) <= width) {
                candidates.push_back(*after);
                after = wordFrom(after->end);
            }
            std::size_t taken = candidates.size() - 1;
            float lineWidth = taken == 0 ? firstWidth : fitting(lineStart, candidates[taken].end);
            while (lineWidth < 0.0f) {
                --taken;
                lineWidth = taken == 0 ? firstWidth : fitting(lineStart, candidates[taken].end);
            }
            if (taken + 1 == candidates.size()) {
                // Every candidate fits: the words after them may fit too, though the estimates said not.
                while (after && estimate(lineStart, after->end) <= clearlyWider) {
                    const float wider = fitting(lineStart, after->end);
                    if (wider < 0.0f) {
                        break;
                    }
                    candidates.push_back(*after);
                    ++taken;
                    lineWidth = wider;
                    after = wordFrom(after->end);
                }
            } else {
                after = candidates[taken + 1];
            }
            lines.push_back({lineStart, candidates[taken].end, lineWidth});
            if (!after) {
                break;
            }
            lineStart = after->start;
            first = after;
        }
        if (lines.size() == linesBefore) {
            lines.push_back({lineStart, lineStart, 0.0f});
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
    if (runs_.empty() || color.a <= 0.0f) {
        return;
    }
    float top = local.y;
    if (style_.vertical == VerticalAlign::Middle) {
        top = local.y + (local.h - size_.y) * 0.5f;
    } else if (style_.vertical == VerticalAlign::Bottom) {
        top = local.bottom() - size_.y;
    }
    for (const Run& run : runs_) {
        const float lineW = lineWidths_[static_cast<std::size_t>(run.line)];
        float left = local.x;
        if (style_.horizontal == HorizontalAlign::Center) {
            left = local.x + (local.w - lineW) * 0.5f;
        } else if (style_.horizontal == HorizontalAlign::Right) {
            left = local.right() - lineW;
        }
        const Color runColor = run.color ? run.color->withAlpha(run.color->a * color.a) : color;
        canvas.drawText(style_.font, rasterSize_, run.text,
                        at.place({left + run.x, top + run.y, run.w, run.h}), runColor);
    }
}

std::string TextLayout::plainText(std::string_view text) {
    return parse(text, true).plain;
}

float TextLayout::lineWidth(std::string_view text, const TextStyle& style) {
    return FontLibrary::measure(style.font, style.size, text).x;
}

}  // namespace engine::render
