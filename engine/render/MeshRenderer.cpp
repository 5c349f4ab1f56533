// Painting a material.
#include "engine/render/MeshRenderer.h"

#include "engine/render/PictureDrawing.h"
#include "engine/render/PictureLibrary.h"

namespace engine::render {

// Swaps null for a fresh plain material, and looks the picture up by name at each draw, so edits
// to a shared material show at the next one.
void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : std::make_shared<Material>();
}

void MeshRenderer::draw(Canvas& canvas) const {
    PictureDrawing::draw(canvas, PictureLibrary::get(material_->picture), PictureStyle{}, placement(),
                         localRect(), material_->color * drawColor());
}

}  // namespace engine::render
