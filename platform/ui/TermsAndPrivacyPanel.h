// The terms of use and the privacy notice, in the device's language, from the catalog requests:
// asked for when the panel is created and again at every showing, each answer replacing the text.
// Opened from the registration form and back to it, with links to the full documents on the web.
// The two documents scroll (DocumentText keeps even very long ones cheap to draw). Works with BixApp
// (the catalog requests), the registration panel through BixAppUI and the system's web opener.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "platform/core/BixApp.h"
#include "platform/ui/PanelBase.h"

#include <string>

namespace Vorsa::Framework::UI {

class TermsAndPrivacyPanel : public PanelBase {
  public:
    // The documents' languages: French and Spanish have their own texts, every other language reads
    // the English ones.
    enum class DocumentLanguage { English, Spanish, French };

    // Scene settings.
    engine::Ref<engine::ui::Text> termsText;
    // Scrolls the terms; its parent object is the terms view.
    engine::Ref<engine::ui::ScrollBar> termsVerticalScrollbar;
    engine::Ref<engine::ui::Text> privacyText;
    // Scrolls the notice; its parent object is the notice view.
    engine::Ref<engine::ui::ScrollBar> privacyVerticalScrollbar;
    engine::Ref<engine::SceneObject> panelTP;
    // Web addresses of the full privacy notice and of the full terms.
    engine::Ref<engine::ui::Text> noticePrivacy;
    engine::Ref<engine::ui::Text> termsConditions;
    // The two tabs' pictures, which show which document is in view (none: no tabs).
    engine::Ref<engine::ui::Image> termsTab;
    engine::Ref<engine::ui::Image> privacyTab;

    TermsAndPrivacyPanel();

    // Sets the notice's text to the record's field of the device's language.
    void ChangeLanguagePrivacy(const Managers::BixApp::PrivacyData& privacyData);
    // Sets the terms' text to the record's field of the device's language.
    void ChangeLanguageTerms(const Managers::BixApp::TermsData& termsData);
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

    // The documents' language for the device's system language.
    static DocumentLanguage LanguageOf(const std::string& systemLanguage);

  protected:
    void onCreate() override;
    void OnShow() override;
    // Shows the tab of the document in view as the current one.
    void onUpdate() override;

  private:
    void RequestDocuments();
    void GetPrivacyPolicyHandler(const Managers::BixApp::PrivacyData& privacyData);
    void GetTermsHandler(const Managers::BixApp::TermsData& termsData);
};

}  // namespace Vorsa::Framework::UI
