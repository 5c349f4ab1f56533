// What a renderer paints with: a colour and a picture. Renderers hold materials by shared
// pointer, so a material's colour change shows on every renderer that holds it; swapping a
// renderer's material changes that renderer alone.
#pragma once

#include "engine/render/Color.h"

#include <memory>
#include <string>

namespace engine::render {

class Material {
  public:
    // A material of a picture name ("GameLogo") and a colour.
    static std::shared_ptr<Material> make(std::string picture, Color color = Color::white());

    // The colour the picture is multiplied by.
    Color color{Color::white()};
    // The name of the picture painted (empty: a plain fill of the colour).
    std::string picture;
};

}  // namespace engine::render
