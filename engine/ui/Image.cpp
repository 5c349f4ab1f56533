// Drawing engine UI images.
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/RectTransform.h"

namespace engine::ui {

// Keeps a name and a style, and looks the picture up again for each sizing and drawing, so a new
// name takes effect at the next draw.
void Image::setSliced(render::Borders borders) {
    style_.mode = render::PictureMode::Sliced;
    style_.borders = borders;
}

void Image::setNativeSize() {
    // Without a picture there is no native size to take, and the rectangle stays as it is.
    if (const auto picture = render::PictureLibrary::get(sprite_)) {
        render::RectTransform::of(object()).setSize(render::PictureDrawing::nativeSize(*picture, style_));
    }
}

void Image::draw(render::Canvas& canvas) const {
    render::PictureDrawing::draw(canvas, render::PictureLibrary::get(sprite_), style_, placement(),
                                 localRect(), drawColor());
}

}  // namespace engine::ui
