// The version update panel of the UI template (a placeholder card until it is laid out).
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/VersionUpdatePanel.h"

namespace Vorsa::Framework::UI {

class VersionUpdatePanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static VersionUpdatePanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
