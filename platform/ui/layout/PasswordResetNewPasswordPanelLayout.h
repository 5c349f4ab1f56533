// The new-password panel of the UI template: the key picture with its heading, the new password
// twice (masked) and the save button. Its container is "panelPasswordNew".
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/PasswordResetNewPasswordPanel.h"

namespace Vorsa::Framework::UI {

class PasswordResetNewPasswordPanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static PasswordResetNewPasswordPanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
