// The first password-recovery panel of the UI template: the key picture with a line that says what
// to do, the user-name field, the find button and the close button. The objects the alert rules
// look for are "titlePR", "closePR", "userNameField" and "findUserButton".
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
