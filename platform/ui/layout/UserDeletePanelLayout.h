// The account deletion panel of the UI template: title, user name and password, the delete button,
// the close button, and the confirmation card asked before deleting.
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/UserDeletePanel.h"

namespace Vorsa::Framework::UI {

class UserDeletePanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static UserDeletePanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
