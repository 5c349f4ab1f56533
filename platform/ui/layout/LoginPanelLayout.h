// The log-in panel of the UI template: title, user name and password fields, the log-in button,
// the ways to recovery, registration and deletion, and the platform client's version.
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/LoginPanel.h"

namespace Vorsa::Framework::UI {

class LoginPanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static LoginPanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
