// Drawing sprites.
#include "engine/toolkit/Sprite.h"

#include "engine/core/SceneObject.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/RectTransform.h"

namespace engine::toolkit {

// Looks the picture up by name for each sizing and drawing instead of holding it, so a new name
// shows at the next draw while the rectangle keeps its old size.
void Sprite::setSliced(render::Borders borders) {
    style_.mode = render::PictureMode::Sliced;
    style_.borders = borders;
}

void Sprite::makePixelPerfect() {
    // Without a picture the rectangle keeps its size.
    if (const auto picture = render::PictureLibrary::get(spriteName_)) {
        render::RectTransform::of(object()).setSize(render::PictureDrawing::nativeSize(*picture, style_));
    }
}

void Sprite::draw(render::Canvas& canvas) const {
    render::PictureDrawing::draw(canvas, render::PictureLibrary::get(spriteName_), style_, placement(),
                                 localRect(), drawColor());
}

}  // namespace engine::toolkit
