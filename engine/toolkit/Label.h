// The widget toolkit's label: a text in a font, size and colour (alpha included) at a drawing
// depth, wrapped to its rectangle's width and centred in it unless told otherwise.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/TextLayout.h"

#include <optional>
#include <string>

namespace engine::toolkit {

class Label : public render::Drawable {
  public:
    Label();
    explicit Label(std::string text) : Label() { text_ = std::move(text); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return style_.size; }
    void setFontSize(int size) { style_.size = size; }
    // Font, size, alignment and wrapping.
    const render::TextStyle& style() const { return style_; }
    render::TextStyle& style() { return style_; }

    void draw(render::Canvas& canvas) const override;
    std::optional<std::string> displayText() const override { return text_; }

  private:
    std::string text_;
    render::TextStyle style_;
    mutable std::optional<render::TextLayout> layout_;
};

}  // namespace engine::toolkit
