// An engine UI text: a UTF-8 text in a font, size and colour, wrapped to its rectangle's width and
// aligned in it. Rich-text colour tags (<color=cyan>...</color>) are on by default.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/TextLayout.h"

#include <optional>
#include <string>

namespace engine::ui {

class Text : public render::Drawable {
  public:
    Text();
    explicit Text(std::string text) : Text() { text_ = std::move(text); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // Font, size, alignment, wrapping and rich text.
    const render::TextStyle& style() const { return style_; }
    render::TextStyle& style() { return style_; }
    int fontSize() const { return style_.size; }
    void setFontSize(int size) { style_.size = size; }
    void setAlignment(render::HorizontalAlign horizontal, render::VerticalAlign vertical);

    // The height the text needs at its rectangle's width (or at a given width).
    float preferredHeight() const;
    float preferredHeight(float width) const;

    void draw(render::Canvas& canvas) const override;
    std::optional<std::string> displayText() const override { return text_; }

  private:
    std::string text_;
    render::TextStyle style_;
    // The last layouts drawn and measured (measuring is at scale 1, drawing at the canvas's).
    mutable std::optional<render::TextLayout> drawn_;
    mutable std::optional<render::TextLayout> measured_;
};

}  // namespace engine::ui
