// The terms of use and the privacy notice.
#include "platform/ui/TermsAndPrivacyPanel.h"

namespace Vorsa::Framework::UI {

TermsAndPrivacyPanel::TermsAndPrivacyPanel() {
    defineOperation("ShowPanelNotice", [this] { ShowPanelNotice(); });
    defineOperation("ShowPanelTerms", [this] { ShowPanelTerms(); });
    defineOperation("ShowNoticePrivacy", [this] { ShowNoticePrivacy(); });
    defineOperation("ShowTermsConditions", [this] { ShowTermsConditions(); });
    defineOperation("Close", [this] { Close(); });
}

void TermsAndPrivacyPanel::ShowPanelNotice() {}

void TermsAndPrivacyPanel::ShowPanelTerms() {}

void TermsAndPrivacyPanel::ShowNoticePrivacy() {}

void TermsAndPrivacyPanel::ShowTermsConditions() {}

void TermsAndPrivacyPanel::Close() {}

void TermsAndPrivacyPanel::OnShow() {}

}  // namespace Vorsa::Framework::UI
