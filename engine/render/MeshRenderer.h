// A renderer of a flat mesh: paints its material's picture over its object's rectangle, in the
// material's colour (times the drawable's own colour). Backgrounds and logos that fade by their
// material colour or swap materials use it.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine::render {

class MeshRenderer : public Drawable {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) : material_(std::move(material)) {}

    // The material painted with (never null: a white plain material by default).
    const std::shared_ptr<Material>& material() const { return material_; }
    // Swaps the material (null: a new white plain one).
    void setMaterial(std::shared_ptr<Material> material);

    void draw(Canvas& canvas) const override;

  private:
    std::shared_ptr<Material> material_{std::make_shared<Material>()};
};

}  // namespace engine::render
