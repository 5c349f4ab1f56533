// Lays out a text for drawing: rich-text colour tags (<color=cyan>...</color>, names or #rrggbb),
// explicit line breaks, word wrapping to a width (a word longer than the width is cut between
// characters), then alignment inside a rectangle. Texts are measured at the canvas's output scale,
// so that what is measured is what SDL2_ttf renders; the lines' widths are measured when first
// needed (drawing, runs(), size()), so that laying out a long text costs little more than finding
// where its lines end.
#pragma once

#include "engine/render/Canvas.h"
#include "engine/render/Placement.h"

#include <SDL_ttf.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::render {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    std::string font;  // empty: FontLibrary::kDefaultFont
    int size{32};      // pixel size in logical pixels
    HorizontalAlign horizontal{HorizontalAlign::Left};
    VerticalAlign vertical{VerticalAlign::Top};
    bool wrap{true};
    bool richText{false};
    float lineSpacing{1.0f};

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class TextLayout {
  public:
    // One piece of a line in one colour; x and y from the top-left corner of the text block.
    struct Run {
        std::string text;
        std::optional<Color> color;  // none: the text's own colour
        std::string font;            // empty: the style's font; else FontLibrary::kFallbackFont
        int line{0};
        float x{0.0f};
        float y{0.0f};
        float w{0.0f};
        float h{0.0f};
    };

    // Lays out text for a box width (no wrapping when width <= 0 or the style says so), measured at
    // scale output pixels per logical pixel.
    TextLayout(std::string_view text, const TextStyle& style, float width, float scale);

    // The layout kept in slot when it was made from the same inputs, else a new one made there.
    static const TextLayout& reuse(std::optional<TextLayout>& slot, std::string_view text,
                                   const TextStyle& style, float width, float scale);
    // True when this layout was made from the same inputs.
    bool matches(std::string_view text, const TextStyle& style, float width, float scale) const {
        return text == text_ && style == style_ && width == width_ && scale == scale_;
    }
    // The runs of every line (their widths are measured at the first call).
    const std::vector<Run>& runs() const;
    // The size of the whole block (its width measures every line at the first call).
    Vec2 size() const;
    // The height of the whole block, known without measuring the lines.
    float height() const { return height_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Draws the text inside a rectangle of a placed frame, aligned as the style says.
    void draw(Canvas& canvas, const Placement& at, const Rect& local, Color color) const;

    // The text without its rich-text tags.
    static std::string plainText(std::string_view text);
    // The width of one line of plain text in a style, in logical pixels.
    static float lineWidth(std::string_view text, const TextStyle& style);

  private:
    // One line: its bytes of the plain text, and its width when wrapping measured it (else < 0).
    struct Line {
        std::size_t from;
        std::size_t to;
        float width;
    };

    // Breaks the plain text into lines that fit the box: at spaces, and inside a word wider than the
    // box after the last character that fits, where measuring every candidate from the line's start
    // would break. The widths are predicted from the glyphs' advances and the kerning of each pair of
    // letters (learnt once per pair), and only a candidate whose prediction is too close to the box to
    // be sure is measured, so the time grows with the text and few lines are measured at all.
    void wrapLines(TTF_Font* font, std::vector<Line>& lines) const;
    // Measures the lines and makes the runs, once.
    void measureLines() const;
    // The stretches [from, to) of the plain text whose characters the style's font lacks and the
    // fallback font has, in order.
    std::vector<std::pair<std::size_t, std::size_t>> fallbackStretches(TTF_Font* font) const;

    std::string text_;
    TextStyle style_;
    float width_{0.0f};
    float scale_{1.0f};
    int rasterSize_{1};
    std::string plain_;
    std::vector<std::pair<std::size_t, std::optional<Color>>> colors_;
    std::vector<Line> lines_;
    float lineHeight_{0.0f};
    float glyphHeight_{0.0f};
    float height_{0.0f};
    mutable bool measured_{false};
    mutable std::vector<Run> runs_;
    mutable std::vector<float> lineWidths_;
    mutable Vec2 size_;
};

}  // namespace engine::render
