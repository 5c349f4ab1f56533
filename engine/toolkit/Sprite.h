// The widget toolkit's sprite: a named picture ("StarGold") drawn over its rectangle in a colour
// (alpha included) at a drawing depth, whole or nine-sliced. A name without a picture draws the
// checkerboard stand-in (see render::PictureLibrary).
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/PictureDrawing.h"

#include <string>

namespace engine::toolkit {

class Sprite : public render::Drawable {
  public:
    Sprite() = default;
    explicit Sprite(std::string spriteName) : spriteName_(std::move(spriteName)) {}

    const std::string& spriteName() const { return spriteName_; }
    void setSpriteName(std::string name) { spriteName_ = std::move(name); }
    // Draws the picture as nine slices with borders in picture pixels.
    void setSliced(render::Borders borders);
    // Sizes the rectangle to the picture at its native size.
    void makePixelPerfect();

    void draw(render::Canvas& canvas) const override;

  protected:
    render::PictureStyle style_;

  private:
    std::string spriteName_;
};

}  // namespace engine::toolkit
