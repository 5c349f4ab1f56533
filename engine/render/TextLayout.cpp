// Rich-text tags, line breaking and aligned drawing of texts.
#include "engine/render/TextLayout.h"

#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cmath>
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

    std::vector<std::pair<std::size_t, std::size_t>> lines;
    for (std::size_t paragraph = 0; paragraph <= plain.size();) {
        std::size_t end = plain.find('\n', paragraph);
        if (end == std::string::npos) {
            end = plain.size();
        }
        if (!wrapping) {
            lines.emplace_back(paragraph, end);
        } else {
            const std::size_t before = lines.size();
            std::size_t lineStart = paragraph;
            std::size_t lineEnd = paragraph;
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
                if (measure(lineStart, wordEnd) <= width) {
                    lineEnd = wordEnd;
                    lineHasWord = true;
                    cursor = wordEnd;
                } else if (lineHasWord) {
                    lines.emplace_back(lineStart, lineEnd);
                    lineStart = wordStart;
                    lineHasWord = false;
                    cursor = wordStart;
                } else {
                    // A word wider than the box: cut it after the last character that fits (at least one).
                    std::size_t cut = lineStart + 1;
                    while (cut < wordEnd && isContinuationByte(plain[cut])) {
                        ++cut;
                    }
                    for (std::size_t next = cut; next < wordEnd;) {
                        ++next;
                        while (next < wordEnd && isContinuationByte(plain[next])) {
                            ++next;
                        }
                        if (measure(lineStart, next) > width) {
                            break;
                        }
                        cut = next;
                    }
                    lines.emplace_back(lineStart, cut);
                    lineStart = cut;
                    cursor = cut;
                }
            }
            if (lineHasWord || lines.size() == before) {
                lines.emplace_back(lineStart, lineHasWord ? lineEnd : lineStart);
            }
        }
        paragraph = end + 1;
    }

    const float lineHeight = FontLibrary::lineHeight(style.font, rasterSize_) / scale_ * style.lineSpacing;
    const float glyphHeight = FontLibrary::measure(font, rasterSize_, "").y / scale_;
    float widest = 0.0f;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const auto [from, to] = lines[index];
        const float y = static_cast<float>(index) * lineHeight;
        const float lineW = measure(from, to);
        lineWidths_.push_back(lineW);
        widest = std::max(widest, lineW);
        // One run per stretch of one colour.
        for (std::size_t c = 0; c < styled.colors.size(); ++c) {
            const std::size_t runFrom = std::max(from, styled.colors[c].first);
            const std::size_t runTo =
                std::min(to, c + 1 < styled.colors.size() ? styled.colors[c + 1].first : to);
            if (runFrom >= runTo) {
                continue;
            }
            const float x = measure(from, runFrom);
            runs_.push_back({plain.substr(runFrom, runTo - runFrom), styled.colors[c].second,
                             static_cast<int>(index), x, y, measure(from, runTo) - x, glyphHeight});
        }
    }
    size_ = {widest, lines.empty() ? 0.0f : static_cast<float>(lines.size() - 1) * lineHeight + glyphHeight};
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
