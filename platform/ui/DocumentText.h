// A text for long documents (the terms of use, the privacy notice) shown as the content of a scroll
// view. It is laid out once each time its text, style or width changes, measuring each distinct word
// once, so even a document of hundreds of kilobytes is laid out in a few milliseconds; its rectangle
// then takes the height the text needs, so that the scroll view can measure it; and each frame only
// the lines inside the clip of the viewport above it are drawn, so a frame costs what one screenful
// costs. Lines are drawn from the left; server texts are shown as they are (no rich-text tags).
#pragma once

#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace Vorsa::Framework::UI {

class DocumentText : public engine::ui::Text {
  public:
    // Room kept free around the text inside its rectangle, in logical pixels.
    float padding{16.0f};

    DocumentText();

    // Lays the text out now when it changed and sizes the rectangle to it; the height the text needs.
    float Refresh();
    // The number of lines of the current layout (0 before the first layout).
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The number of lines the last draw painted.
    int DrawnLineCount() const { return drawnLines_; }
    // How many times the text has been laid out (to tell a change from a repeated frame).
    int LayoutCount() const { return layouts_; }

    void draw(engine::render::Canvas& canvas) const override;
    // The beginning of the document, enough to recognise it (the automation tree shows it).
    std::optional<std::string> displayText() const override;

  protected:
    // Keeps the layout and the rectangle's height current before the scroll view measures them.
    void onUpdate() override { Refresh(); }

  private:
    // One laid-out line: a byte range of the text and its width.
    struct Line {
        std::size_t from{0};
        std::size_t to{0};
        float width{0.0f};
    };

    // Lays out again when the text, style, width or output scale differ from the last layout.
    void EnsureLayout(float scale) const;
    void Layout(float width, float scale) const;
    // The part of the screen where drawing shows: the overlap of the masks above the text.
    engine::render::Rect VisibleArea() const;
    // The height of the laid-out text.
    float TextHeight() const;

    // What the current layout was made from.
    mutable std::string laidOutText_;
    mutable engine::render::TextStyle laidOutStyle_;
    mutable float laidOutWidth_{-1.0f};
    mutable float laidOutScale_{0.0f};
    mutable std::vector<Line> lines_;
    mutable float lineHeight_{0.0f};
    mutable float glyphHeight_{0.0f};
    mutable int rasterSize_{1};
    mutable float scale_{1.0f};
    mutable int layouts_{0};
    mutable int drawnLines_{0};
};

}  // namespace Vorsa::Framework::UI
