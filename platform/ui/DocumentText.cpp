// Laying a long document out once per change, word widths measured once, and drawing only its
// visible lines.
#include "platform/ui/DocumentText.h"

#include "engine/core/SceneObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace Vorsa::Framework::UI {
namespace {

using engine::render::FontLibrary;

// How much of the document the automation tree shows.
constexpr std::size_t kShownBytes = 160;

// Cutting text only where this is false keeps UTF-8 characters whole.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Widths of the words of one layout, each measured once (documents repeat their words a lot).
class WordWidths {
  public:
    WordWidths(TTF_Font* font, int rasterSize, float scale)
        : font_(font), rasterSize_(rasterSize), scale_(scale) {}

    // The keys are views into the text being laid out, not copies, so that text must stay
    // unchanged while this object lives.
    float of(std::string_view word) {
        if (const auto found = widths_.find(word); found != widths_.end()) {
            return found->second;
        }
        const float width = FontLibrary::measure(font_, rasterSize_, word).x / scale_;
        widths_.emplace(word, width);
        return width;
    }

  private:
    TTF_Font* font_;
    int rasterSize_;
    float scale_;
    std::unordered_map<std::string_view, float> widths_;
};

}  // namespace

DocumentText::DocumentText() {
    style().richText = false;
    style().wrap = true;
    setRaycastTarget(false);
}

// Runs Layout only when the width, scale, style or text differs from the last layout, so it is
// cheap to call on every draw. The width never drops below 1, even when the padding exceeds the
// box.
void DocumentText::EnsureLayout(float scale) const {
    const float width = std::max(1.0f, localRect().w - 2.0f * padding);
    if (width != laidOutWidth_ || scale != laidOutScale_ || !(style() == laidOutStyle_) ||
        text() != laidOutText_) {
        Layout(width, scale);
    }
}

// Breaks lines greedily: with a width of 100 and spaces of 5, words of 40 and 50 share a line
// (95), and a word of 30 starts the next. Fonts are measured in raster pixels and divided by the
// scale, so the stored sizes are in the units of the box.
void DocumentText::Layout(float width, float scale) const {
    // The lines hold byte offsets into this copy, so it must change together with them.
    laidOutText_ = text();
    laidOutStyle_ = style();
    laidOutWidth_ = width;
    laidOutScale_ = scale;
    lines_.clear();
    ++layouts_;
    rasterSize_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(style().size) * scale)));
    TTF_Font* font = FontLibrary::get(style().font, rasterSize_);
    lineHeight_ = FontLibrary::lineHeight(style().font, rasterSize_) / scale * style().lineSpacing;
    glyphHeight_ = FontLibrary::measure(font, rasterSize_, "").y / scale;
    WordWidths words(font, rasterSize_, scale);
    const std::string_view all = laidOutText_;
    const float space = words.of(" ");

    // The <= gives an empty text one line, and a text that ends in a line break an empty last
    // line.
    for (std::size_t paragraph = 0; paragraph <= all.size();) {
        std::size_t end = all.find('\n', paragraph);
        if (end == std::string_view::npos) {
            end = all.size();
        }
        Line line{paragraph, paragraph, 0.0f};
        bool lineHasWord = false;
        for (std::size_t cursor = paragraph; cursor < end;) {
            std::size_t wordStart = cursor;
            while (wordStart < end && all[wordStart] == ' ') {
                ++wordStart;
            }
            if (wordStart >= end) {
                break;
            }
            const std::size_t wordEnd = std::min(end, all.find(' ', wordStart));
            const float wordWidth = words.of(all.substr(wordStart, wordEnd - wordStart));
            // Each space between two words counts, so a double space stays double. Spaces at the
            // start of a paragraph or at a wrap fall outside the line.
            const float gap = lineHasWord ? space * static_cast<float>(wordStart - line.to) : 0.0f;
            // Only an empty line cuts a word. On a line already begun, a word that is too wide
            // first closes that line and comes back here.
            if (!lineHasWord && wordWidth > width) {
                // A word wider than the box: cut it after the last character that fits (at least one).
                std::size_t cut = wordStart + 1;
                while (cut < wordEnd && isContinuationByte(all[cut])) {
                    ++cut;
                }
                for (std::size_t next = cut; next < wordEnd;) {
                    ++next;
                    while (next < wordEnd && isContinuationByte(all[next])) {
                        ++next;
                    }
                    if (FontLibrary::measure(font, rasterSize_, all.substr(wordStart, next - wordStart)).x /
                            scale >
                        width) {
                        break;
                    }
                    // The cut moves on only after the longer piece has proved to fit. As it starts
                    // past the first character, the cursor advances even in a very narrow box.
                    cut = next;
                }
                lines_.push_back(
                    {wordStart, cut,
                     FontLibrary::measure(font, rasterSize_, all.substr(wordStart, cut - wordStart)).x /
                         scale});
                line = {cut, cut, 0.0f};
                // The rest of the word is taken up as a new word and may be cut again.
                cursor = cut;
            } else if (!lineHasWord || line.width + gap + wordWidth <= width) {
                if (!lineHasWord) {
                    line.from = wordStart;
                }
                line.width += gap + wordWidth;
                line.to = wordEnd;
                lineHasWord = true;
                cursor = wordEnd;
            } else {
                lines_.push_back(line);
                line = {wordStart, wordStart, 0.0f};
                lineHasWord = false;
                // The cursor stays at the same word, which is tried again on the fresh line.
                cursor = wordStart;
            }
        }
        // A paragraph without words still yields a line, so blank lines keep their height.
        if (lineHasWord || line.from == line.to) {
            lines_.push_back(line);
        }
        paragraph = end + 1;
    }
}

float DocumentText::TextHeight() const {
    // The last line adds its glyph height instead of a full step: three lines with a step of 20
    // and glyphs of 16 make 2 * 20 + 16 = 56.
    return lines_.empty() ? 0.0f : static_cast<float>(lines_.size() - 1) * lineHeight_ + glyphHeight_;
}

// Lays out at the scale of the latest draw and fits the object's height to the text plus padding
// on both sides. Drawing can renew the layout but does not resize the object.
float DocumentText::Refresh() {
    EnsureLayout(scale_);
    const float height = TextHeight() + 2.0f * padding;
    if (engine::render::RectTransform* rect = rectTransform(); rect && rect->size().y != height) {
        rect->setSize({rect->size().x, height});
    }
    return height;
}

// Starts from the whole screen and intersects it with each enabled mask on the object and its
// ancestors.
engine::render::Rect DocumentText::VisibleArea() const {
    engine::render::Rect area = engine::render::logicalScreen();
    for (const engine::SceneObject* at = &object(); at; at = at->parent()) {
        if (const auto* mask = at->getComponent<engine::render::RectMask>(); mask && mask->enabled()) {
            area = area.intersection(mask->clipRect());
        }
    }
    return area;
}

void DocumentText::draw(engine::render::Canvas& canvas) const {
    drawnLines_ = 0;
    const engine::render::Color color = drawColor();
    if (text().empty() || color.a <= 0.0f) {
        return;
    }
    scale_ = canvas.outputScale() > 0.0f ? canvas.outputScale() : 1.0f;
    EnsureLayout(scale_);
    if (lines_.empty() || lineHeight_ <= 0.0f) {
        return;
    }
    const engine::render::Placement at = placement();
    const engine::render::Rect rect = localRect();
    const float left = rect.x + padding;
    const float top = rect.y + padding;

    // Lines stand at equal steps: the visible ones follow from the visible area's top and bottom.
    std::size_t first = 0;
    std::size_t last = lines_.size();
    // The line arithmetic below holds only for upright text; rotated or flipped text draws every
    // line.
    if (at.rotation == 0.0f && at.scale.y > 0.0f) {
        const engine::render::Rect visible = VisibleArea();
        const float visibleTop = (visible.y - at.origin.y) / at.scale.y - top;
        const float visibleBottom = (visible.bottom() - at.origin.y) / at.scale.y - top;
        // The first line whose glyphs reach below the visible top: with a step of 20, glyphs of 16
        // and a top of 90 it is floor(74 / 20) + 1 = 4, which spans 80 to 96.
        const float firstLine = std::floor((visibleTop - glyphHeight_) / lineHeight_) + 1.0f;
        // One past the last line that starts at or above the visible bottom.
        const float lastLine = std::floor(visibleBottom / lineHeight_) + 1.0f;
        // Clamped while still a float, because converting a negative float to an unsigned type is
        // undefined. The last line is clamped to at least the first, so a document out of view
        // draws nothing.
        first = static_cast<std::size_t>(std::clamp(firstLine, 0.0f, static_cast<float>(lines_.size())));
        last = static_cast<std::size_t>(
            std::clamp(lastLine, static_cast<float>(first), static_cast<float>(lines_.size())));
    }
    const std::string_view all = laidOutText_;
    for (std::size_t i = first; i < last; ++i) {
        const Line& line = lines_[i];
        // Blank lines take up a step but have nothing to draw and are not counted.
        if (line.to <= line.from) {
            continue;
        }
        canvas.drawText(style().font, rasterSize_, all.substr(line.from, line.to - line.from),
                        at.place({left, top + static_cast<float>(i) * lineHeight_, line.width, glyphHeight_}),
                        color);
        ++drawnLines_;
    }
}

std::optional<std::string> DocumentText::displayText() const {
    if (text().size() <= kShownBytes) {
        return text();
    }
    // Steps back to the start of a character: if one occupies bytes 159 and 160, the cut moves to
    // 159 and leaves it out whole.
    std::size_t cut = kShownBytes;
    while (cut > 0 && isContinuationByte(text()[cut])) {
        --cut;
    }
    return text().substr(0, cut) + "\u2026";
}

}  // namespace Vorsa::Framework::UI
