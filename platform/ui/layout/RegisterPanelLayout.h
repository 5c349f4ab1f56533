// The registration panel of the UI template (a placeholder card until the form is laid out).
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/RegisterPanel.h"

namespace Vorsa::Framework::UI {

class RegisterPanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static RegisterPanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
