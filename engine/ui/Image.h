// An engine UI image: a named picture drawn over its rectangle (whole, nine-sliced or filled; see
// render::PictureDrawing), tinted by its colour. Without a picture it is a plain rectangle of its
// colour.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/PictureDrawing.h"

#include <string>

namespace engine::ui {

class Image : public render::Drawable {
  public:
    Image() = default;
    explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}

    // The picture's name ("Panel"); empty for a plain rectangle.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
    // How the picture is drawn.
    const render::PictureStyle& style() const { return style_; }
    render::PictureStyle& style() { return style_; }
    // Draws the picture as nine slices with borders in picture pixels.
    void setSliced(render::Borders borders);
    float fillAmount() const { return style_.fillAmount; }
    void setFillAmount(float amount) { style_.fillAmount = amount; }
    // Sizes the rectangle to the picture at its native size.
    void setNativeSize();

    void draw(render::Canvas& canvas) const override;

  private:
    std::string sprite_;
    render::PictureStyle style_;
};

}  // namespace engine::ui
