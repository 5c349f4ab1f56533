// A diagnostic component for a test scene of the recommendations: its operations, bound to the
// scene's buttons, show the recommendations and the trophies through BixApp, and its two texts tell
// whether the recommendations panel is up and whether a list was available at the last show.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Vorsa::Framework::Managers {

class RecommendationsTest : public engine::Component {
  public:
    // Scene settings: the two texts the component writes.
    engine::Ref<engine::ui::Text> estaActivo;
    engine::Ref<engine::ui::Text> hayRecomendaciones;

    // Defines the operations "ShowRecommendations" and "ShowTrophies" for the scene's buttons.
    RecommendationsTest();

    // Shows the recommendations panel when a list is available, and writes whether one was.
    void ShowRecommendations();
    // Shows the trophies panel.
    void ShowTrophies();

  protected:
    // Writes whether the recommendations panel is up (a read without effects, so every frame).
    void onUpdate() override;
};

}  // namespace Vorsa::Framework::Managers
