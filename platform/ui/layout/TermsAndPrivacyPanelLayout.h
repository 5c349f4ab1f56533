// The terms and privacy panel of the UI template (a placeholder card until it is laid out).
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/TermsAndPrivacyPanel.h"

namespace Vorsa::Framework::UI {

class TermsAndPrivacyPanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static TermsAndPrivacyPanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
