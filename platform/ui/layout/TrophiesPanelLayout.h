// The trophies panel of the UI template: a big trophy shining over golden rays, the count on a gold
// plate under it, and the continue button that closes the panel (and so starts the game).
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/TrophiesPanel.h"

namespace Vorsa::Framework::UI {

class TrophiesPanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static TrophiesPanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
