// The terms and privacy panel of the UI template: two tabs (terms of use, privacy notice), one
// scrolling view per document (a framed viewport holding a DocumentText and a rounded scroll bar,
// the bar a direct child of the view as the panel expects), a button under each view that opens
// the full document on the web, and the back button to the registration form.
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/RegisterPanel.h"
#include "platform/ui/TermsAndPrivacyPanel.h"

namespace Vorsa::Framework::UI {

class TermsAndPrivacyPanelLayout {
  public:
    // The web addresses of the full documents (scene settings of the panel).
    static constexpr const char* kTermsAddress = "https://www.platform.invalid/terms";
    static constexpr const char* kPrivacyAddress = "https://www.platform.invalid/privacy";

    // Builds the panel under the template's canvas; when the registration panel is already there,
    // connects the two.
    static TermsAndPrivacyPanel& Build(engine::SceneObject& canvas);
    // Gives the registration panel the terms screen's container and its two views.
    static void Connect(RegisterPanel& form, const TermsAndPrivacyPanel& terms);
};

}  // namespace Vorsa::Framework::UI
