// An engine UI raw image: a texture (for example a picture downloaded at run time) stretched over
// its rectangle and multiplied by its colour. Without a texture it is a plain rectangle of its colour.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine::ui {

class RawImage : public render::Drawable {
  public:
    const std::shared_ptr<const render::Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<const render::Texture> texture) { texture_ = std::move(texture); }

    void draw(render::Canvas& canvas) const override;

  private:
    std::shared_ptr<const render::Texture> texture_;
};

}  // namespace engine::ui
