// Fetching, choosing and scrolling the two documents, and switching between them.
#include "platform/ui/TermsAndPrivacyPanel.h"

#include "engine/core/Engine.h"
#include "engine/ui/UrlOpener.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/ParentalGate.h"

namespace Vorsa::Framework::UI {
namespace {

using Managers::BixApp;

// The tab pictures of the document in view and of the other one.
constexpr const char* kCurrentTab = "TabActive";
constexpr const char* kOtherTab = "TabIdle";
const engine::render::Color kInk = engine::render::Color::fromBytes(0x1D, 0x2B, 0x53);

// Scroll bar value of a document's top.
constexpr float kTop = 1.0f;

void scrollToTop(const engine::Ref<engine::ui::ScrollBar>& scrollbar) {
    if (engine::ui::ScrollBar* bar = scrollbar.get()) {
        bar->setValue(kTop);
    }
}

// The view is found as the scroll bar's parent, so the bar must stay a direct child of its view in
// the scene. Without a bar or a parent nothing changes.
void setViewActive(const engine::Ref<engine::ui::ScrollBar>& scrollbar, bool active) {
    if (engine::ui::ScrollBar* bar = scrollbar.get()) {
        if (engine::SceneObject* view = bar->object().parent()) {
            view->setActive(active);
        }
    }
}

// The full document is a web page outside the game: a grown-up answers the gate first.
void openAddress(const engine::Ref<engine::ui::Text>& address) {
    if (const engine::ui::Text* text = address.get()) {
        // The address is taken when the link is pressed and kept in the callback, so opening the
        // page does not depend on the text object still being there once the gate is answered.
        ParentalGate::Guard([page = text->text()] { engine::ui::UrlOpener::open(page); });
    }
}

TermsAndPrivacyPanel::DocumentLanguage deviceLanguage() {
    return TermsAndPrivacyPanel::LanguageOf(engine::Engine::current().device().systemLanguage);
}

}  // namespace

TermsAndPrivacyPanel::TermsAndPrivacyPanel() {
    defineOperation("ShowPanelNotice", [this] { ShowPanelNotice(); });
    defineOperation("ShowPanelTerms", [this] { ShowPanelTerms(); });
    defineOperation("ShowNoticePrivacy", [this] { ShowNoticePrivacy(); });
    defineOperation("ShowTermsConditions", [this] { ShowTermsConditions(); });
    defineOperation("Close", [this] { Close(); });
}

// The names are compared exactly, including upper and lower case. "Portuguese", for example, reads
// the English documents, although the registration form has Portuguese lists of its own.
TermsAndPrivacyPanel::DocumentLanguage TermsAndPrivacyPanel::LanguageOf(const std::string& systemLanguage) {
    if (systemLanguage == "French") {
        return DocumentLanguage::French;
    }
    if (systemLanguage == "Spanish") {
        return DocumentLanguage::Spanish;
    }
    return DocumentLanguage::English;
}

void TermsAndPrivacyPanel::onCreate() {
    // Asking already at creation gives the texts a chance to arrive before the first showing.
    RequestDocuments();
    PanelBase::onCreate();
}

void TermsAndPrivacyPanel::RequestDocuments() {
    BixApp* app = BixApp::Instance();
    if (!app) {
        return;
    }
    // The two requests are independent: either answer may come first or fail to come, and each
    // handler touches only its own document. Both callbacks go through the Ref, so an answer for a
    // panel that is gone is dropped.
    const engine::Ref<TermsAndPrivacyPanel> self = ref<TermsAndPrivacyPanel>();
    app->GetPrivacyPolicy([self](const BixApp::PrivacyData& privacyData) {
        if (TermsAndPrivacyPanel* panel = self.get()) {
            panel->GetPrivacyPolicyHandler(privacyData);
        }
    });
    app->GetTerms([self](const BixApp::TermsData& termsData) {
        if (TermsAndPrivacyPanel* panel = self.get()) {
            panel->GetTermsHandler(termsData);
        }
    });
}

// The bars go to the top at once, because the texts of an earlier showing may still be in place
// while the new answers are on their way.
void TermsAndPrivacyPanel::OnShow() {
    scrollToTop(privacyVerticalScrollbar);
    scrollToTop(termsVerticalScrollbar);
    RequestDocuments();
}

void TermsAndPrivacyPanel::GetPrivacyPolicyHandler(const BixApp::PrivacyData& privacyData) {
    ChangeLanguagePrivacy(privacyData);
    // Done after the text is replaced, so the new document starts at its top. An answer that
    // arrives while someone is already reading moves the view back to the top as well.
    scrollToTop(privacyVerticalScrollbar);
}

void TermsAndPrivacyPanel::GetTermsHandler(const BixApp::TermsData& termsData) {
    ChangeLanguageTerms(termsData);
    scrollToTop(termsVerticalScrollbar);
}

void TermsAndPrivacyPanel::ChangeLanguagePrivacy(const BixApp::PrivacyData& privacyData) {
    engine::ui::Text* text = privacyText.get();
    if (!text) {
        return;
    }
    // The field without a suffix holds the Spanish text; French and English have their own
    // suffixes. The device's language is read at each answer, and not kept from an earlier one.
    switch (deviceLanguage()) {
        case DocumentLanguage::French:
            text->setText(privacyData.privacy_fr);
            break;
        case DocumentLanguage::Spanish:
            text->setText(privacyData.privacy);
            break;
        case DocumentLanguage::English:
            text->setText(privacyData.privacy_en);
            break;
    }
}

void TermsAndPrivacyPanel::ChangeLanguageTerms(const BixApp::TermsData& termsData) {
    engine::ui::Text* text = termsText.get();
    if (!text) {
        return;
    }
    // Follows the same field naming as the privacy record: terms is the Spanish text, terms_fr the
    // French and terms_en the English.
    switch (deviceLanguage()) {
        case DocumentLanguage::French:
            text->setText(termsData.terms_fr);
            break;
        case DocumentLanguage::Spanish:
            text->setText(termsData.terms);
            break;
        case DocumentLanguage::English:
            text->setText(termsData.terms_en);
            break;
    }
}

// Only the views are switched here. The tabs are not touched, since onUpdate reads the views'
// state and follows by itself.
void TermsAndPrivacyPanel::ShowPanelNotice() {
    setViewActive(privacyVerticalScrollbar, true);
    setViewActive(termsVerticalScrollbar, false);
}

void TermsAndPrivacyPanel::ShowPanelTerms() {
    setViewActive(termsVerticalScrollbar, true);
    setViewActive(privacyVerticalScrollbar, false);
}

// Works out both tabs from the views' own active state instead of a remembered choice, so they
// stay right whoever switched the views, be it this panel's methods or the registration form. A
// tab whose bar or view is missing is drawn as the idle one.
void TermsAndPrivacyPanel::onUpdate() {
    const auto showTab = [](const engine::Ref<engine::ui::Image>& tab,
                            const engine::Ref<engine::ui::ScrollBar>& bar) {
        engine::ui::Image* picture = tab.get();
        const engine::ui::ScrollBar* scrollbar = bar.get();
        const engine::SceneObject* view = scrollbar ? scrollbar->object().parent() : nullptr;
        if (picture) {
            const bool current = view && view->activeSelf();
            // The picture is set only when it differs, as this runs on every update.
            if (const char* sprite = current ? kCurrentTab : kOtherTab; picture->sprite() != sprite) {
                picture->setSprite(sprite);
            }
            if (engine::SceneObject* caption = picture->object().findChild("Caption")) {
                if (auto* text = caption->getComponent<engine::ui::Text>()) {
                    text->setColor(current ? engine::render::Color::white() : kInk);
                }
            }
        }
    };
    showTab(termsTab, termsVerticalScrollbar);
    showTab(privacyTab, privacyVerticalScrollbar);
}

void TermsAndPrivacyPanel::ShowNoticePrivacy() {
    openAddress(noticePrivacy);
}

void TermsAndPrivacyPanel::ShowTermsConditions() {
    openAddress(termsConditions);
}

// The form's OnShow turns its container back on, which ShowPrivacyPolicy had switched off, so this
// panel only has to put its own container away.
void TermsAndPrivacyPanel::Close() {
    Hide();
    if (engine::SceneObject* container = panelTP.get()) {
        container->setActive(false);
    }
    if (BixAppUI* root = BixAppUI::Instance()) {
        if (RegisterPanel* form = root->registerPanel.get()) {
            form->Show(0.5f);
        }
    }
}

}  // namespace Vorsa::Framework::UI
