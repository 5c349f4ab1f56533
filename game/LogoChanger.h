// Swaps the cover's logo between its Spanish and English pictures by changing the logo renderer's
// material. Cover calls it when it starts and when a language is chosen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

class LogoChanger : public engine::Component {
  public:
    // ---- scene settings ----
    engine::Ref<engine::render::MeshRenderer> _meshRederer;  // the logo's renderer
    std::shared_ptr<engine::render::Material> _spanishLogo;
    std::shared_ptr<engine::render::Material> _englishLogo;

    // Shows the Spanish logo.
    void ChangeLogoToSpanish();
    // Shows the English logo.
    void ChangeLogoToEnglish();
};
