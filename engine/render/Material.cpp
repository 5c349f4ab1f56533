// Making materials.
#include "engine/render/Material.h"

namespace engine::render {

// Builds a shared material from a picture name and a colour, taking over the name string.
std::shared_ptr<Material> Material::make(std::string picture, Color color) {
    auto material = std::make_shared<Material>();
    material->picture = std::move(picture);
    material->color = color;
    return material;
}

}  // namespace engine::render
