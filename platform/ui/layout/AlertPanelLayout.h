// The alert panel of the UI template: a card with one picture group per kind of message (a spinning
// progress icon, success, error and a plain notice), each with its message text.
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/AlertPanel.h"

namespace Vorsa::Framework::UI {

class AlertPanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static AlertPanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
