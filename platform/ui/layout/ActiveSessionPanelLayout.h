// The active-session panel of the UI template: the signed-in account's name with a yes and a no.
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/ActiveSessionPanel.h"

namespace Vorsa::Framework::UI {

class ActiveSessionPanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static ActiveSessionPanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
