// The trophies panel of the UI template (a placeholder card until it is laid out).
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
