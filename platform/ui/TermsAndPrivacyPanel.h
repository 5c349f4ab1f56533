// The terms of use and the privacy notice, in the device's language, from the catalog requests;
// opened from the registration form and back to it, with links to the full documents on the web.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "platform/ui/PanelBase.h"

namespace Vorsa::Framework::UI {

class TermsAndPrivacyPanel : public PanelBase {
  public:
    // Scene settings.
    engine::Ref<engine::ui::Text> termsText;
    engine::Ref<engine::ui::ScrollBar> termsVerticalScrollbar;
    engine::Ref<engine::ui::Text> privacyText;
    engine::Ref<engine::ui::ScrollBar> privacyVerticalScrollbar;
    engine::Ref<engine::SceneObject> panelTP;
    engine::Ref<engine::ui::Text> noticePrivacy;
    engine::Ref<engine::ui::Text> termsConditions;

    TermsAndPrivacyPanel();

    // Shows the notice view and hides the terms view.
    void ShowPanelNotice();
    // Shows the terms view and hides the notice view.
    void ShowPanelTerms();
    // Opens the full privacy notice on the web.
    void ShowNoticePrivacy();
    // Opens the full terms on the web.
    void ShowTermsConditions();
    // Goes back to the registration form.
    void Close();

  protected:
    void OnShow() override;
};

}  // namespace Vorsa::Framework::UI
