// The first password-recovery panel of the UI template (a placeholder card until it is laid out).
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/PasswordResetPanel.h"

namespace Vorsa::Framework::UI {

class PasswordResetPanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static PasswordResetPanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
