// The confirmation card asked before an account is deleted, in the UI template: a question, a
// warning and two buttons (delete, go back).
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/AlertDeletePanel.h"
#include "platform/ui/UserDeletePanel.h"

namespace Vorsa::Framework::UI {

class AlertDeletePanelLayout {
  public:
    // Builds the confirmation under the template's canvas; its accept button deletes through
    // deletion.
    static AlertDeletePanel& Build(engine::SceneObject& canvas, UserDeletePanel& deletion);
};

}  // namespace Vorsa::Framework::UI
