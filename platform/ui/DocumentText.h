// A text for long documents (the terms of use, the privacy notice) shown as the content of a scroll
// view. It is laid out once each time its text, style or width changes; its rectangle then takes the
// height the text needs, so that the scroll view can measure it; and each frame only the lines inside
// the clip of the viewport above it are drawn. A document of hundreds of kilobytes therefore costs a
// frame what one screenful costs. Server texts are shown as they are: rich-text tags are off.
#pragma once

#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace Vorsa::Framework::UI {

class DocumentText : public engine::ui::Text {
  public:
    // Room kept free around the text inside its rectangle, in logical pixels.
    float padding{16.0f};

    DocumentText();

    // Lays the text out now when it changed and sizes the rectangle to it; the height the text needs.
    float Refresh();
    // The number of lines of the current layout (0 before the first layout).
    int LineCount() const;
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
    const engine::render::TextLayout& Layout(float scale) const;
    // The part of the screen where drawing shows: the overlap of the masks above the text.
    engine::render::Rect VisibleArea() const;

    mutable std::optional<engine::render::TextLayout> layout_;
    mutable float scale_{1.0f};
    mutable int layouts_{0};
    mutable int drawnLines_{0};
};

}  // namespace Vorsa::Framework::UI
