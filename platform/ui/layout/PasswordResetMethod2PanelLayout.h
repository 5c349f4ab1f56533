// The recovery panel of method 2 in the UI template: the question picture with its heading, three
// numbered answer lists and the continue button. Its container is "panel2Method".
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/PasswordResetMethod2Panel.h"

namespace Vorsa::Framework::UI {

class PasswordResetMethod2PanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static PasswordResetMethod2Panel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
