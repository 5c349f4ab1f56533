// The recommendations panel of the UI template (a placeholder card until its slots are laid out).
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/GameRecommendationsPanel.h"

namespace Vorsa::Framework::UI {

class GameRecommendationsPanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static GameRecommendationsPanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
