// Drawing raw images.
#include "engine/ui/RawImage.h"

#include "engine/render/PictureDrawing.h"

namespace engine::ui {

// Hands the texture, set or not, to the shared picture drawing with a default picture style.
void RawImage::draw(render::Canvas& canvas) const {
    render::PictureDrawing::draw(canvas, texture_, render::PictureStyle{}, placement(), localRect(),
                                 drawColor());
}

}  // namespace engine::ui
