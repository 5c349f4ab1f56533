// The recovery panel of method 1 in the UI template (a placeholder card until it is laid out).
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/PasswordResetMethod1Panel.h"

namespace Vorsa::Framework::UI {

class PasswordResetMethod1PanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static PasswordResetMethod1Panel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
