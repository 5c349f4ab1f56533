// Layout of the terms and privacy panel.
#include "platform/ui/layout/TermsAndPrivacyPanelLayout.h"

#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "framework/localization/VorsaLocalize.h"
#include "platform/ui/DocumentText.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {
namespace {

using engine::SceneObject;
using engine::render::Rect;
namespace ui = engine::ui;

// Builds the panel with the terms and the privacy notice as two scrolling views in the same place,
// chosen by two tabs. The helper documentView makes one view and returns plain pointers to its
// parts, which Build turns into references in the panel. Build then binds the clicks and, if the
// registration form exists, calls Connect to give it the container and both views.
constexpr engine::render::Vec2 kCard{1160.0f, 660.0f};
// Starts 8 units below the tabs, which end at 84 + 72 = 156. Inside its height of 452, the
// viewport takes 376, then come a gap of 16 and the 56-high button, ending at 448.
constexpr Rect kView{40.0f, 164.0f, 1080.0f, 452.0f};
constexpr float kViewportHeight = 376.0f;
constexpr float kBarWidth = 24.0f;
constexpr int kDocumentFontSize = 24;

// One document's view: the framed, clipped viewport with the text, the bar at its right and the
// button that opens the full document.
struct DocumentView {
    // These pointers own nothing; the scene holds the objects. They are null only until
    // documentView fills them, which it does for all five before it returns, so Build uses them
    // without a test.
    SceneObject* view{nullptr};
    DocumentText* text{nullptr};
    ui::ScrollBar* bar{nullptr};
    ui::Button* open{nullptr};
    ui::Text* address{nullptr};
};

DocumentView documentView(SceneObject& box, const std::string& name, const std::string& textName,
                          const std::string& barName, const std::string& openKey,
                          const std::string& address) {
    DocumentView built;
    SceneObject& view = ui::Controls::place(&box, name, kView);
    auto& scroll = view.addComponent<ui::ScrollView>();
    built.view = &view;

    // The viewport gives up the bar's width and a gap of 12: 1080 - 24 - 12 = 1044.
    auto& frame = ui::Controls::image(
        &view, "Viewport", {0.0f, 0.0f, kView.w - kBarWidth - 12.0f, kViewportHeight}, "InputField");
    frame.setSliced({28.0f, 28.0f, 28.0f, 28.0f});
    scroll.setViewport(&engine::render::RectTransform::of(frame.object()));
    SceneObject* content = engine::Engine::current().createObject(textName, &frame.object());
    auto& contentRect = engine::render::RectTransform::of(*content);
    // With the pivot in the corner, that corner stays put when the text changes size, so a long
    // document grows away from it.
    contentRect.setPivot({0.0f, 0.0f});
    // No text is set here; the panel reaches this component through termsText or privacyText.
    auto& text = content->addComponent<DocumentText>();
    text.setFontSize(kDocumentFontSize);
    text.setColor(PanelLayout::kInk);
    text.padding = 20.0f;
    built.text = &text;
    scroll.setContent(&contentRect);

    // The bar must stay a direct child of the view, because Connect finds the view as the bar's
    // parent.
    SceneObject& barObject =
        ui::Controls::place(&view, barName, {kView.w - kBarWidth, 6.0f, kBarWidth, kViewportHeight - 12.0f});
    auto& track = barObject.addComponent<ui::Image>("ScrollTrack");
    track.setSliced({0.0f, 12.0f, 0.0f, 12.0f});
    auto& bar = barObject.addComponent<ui::ScrollBar>();
    SceneObject* handle = engine::Engine::current().createObject("Handle", &barObject);
    auto& knob = handle->addComponent<ui::Image>("ScrollHandle");
    knob.setSliced({0.0f, 12.0f, 0.0f, 12.0f});
    knob.setRaycastTarget(false);
    bar.setHandleRect(&engine::render::RectTransform::of(*handle));
    // A long document would shrink the thumb to a sliver; 44 px stays big enough to grab.
    bar.setMinimumHandleLength(44.0f);
    scroll.setVerticalScrollbar(&bar);
    built.bar = &bar;

    const float buttonTop = kViewportHeight + 16.0f;
    // The object's name is built from the view's, as in "openscrollPanelTerms", so renaming a view
    // renames its button too.
    ui::Button& open =
        PanelLayout::button(view, "open" + name, {(kView.w - 520.0f) / 2.0f, buttonTop, 520.0f, 56.0f},
                            openKey, RegisterPanel::kSheet, "ButtonPillBlue");
    ui::Controls::image(&open.object(), "WebLinkIcon", {24.0f, 8.0f, 40.0f, 40.0f}, "WebLinkIcon")
        .setRaycastTarget(false);
    built.open = &open;
    // The address itself, small, for the grown-up who wants to type it elsewhere.
    ui::Text& shown =
        ui::Controls::text(&view, name + "Address", {0.0f, buttonTop - 2.0f, 0.0f, 0.0f}, address, 16);
    shown.object().setActive(false);
    built.address = &shown;
    return built;
}

// A tab: its picture, a badge and a localized caption; the panel shows which tab is current.
ui::Button& tab(SceneObject& box, const std::string& name, float x, const std::string& badge,
                const std::string& captionKey) {
    // Each tab is 520 wide: placed at 40 and 600, they end at 560 and 1120, in line with the edges
    // of the view below.
    SceneObject& object = ui::Controls::place(&box, name, {x, 84.0f, 520.0f, 72.0f});
    auto& picture = object.addComponent<ui::Image>("TabIdle");
    picture.setSliced({40.0f, 32.0f, 40.0f, 32.0f});
    auto& button = object.addComponent<ui::Button>();
    ui::Controls::image(&object, "Badge", {16.0f, 8.0f, 52.0f, 52.0f}, badge).setRaycastTarget(false);
    ui::Text& caption = PanelLayout::label(object, "Caption", {76.0f, 0.0f, 420.0f, 64.0f}, captionKey,
                                           RegisterPanel::kSheet, 28);
    caption.setAlignment(engine::render::HorizontalAlign::Left, engine::render::VerticalAlign::Middle);
    return button;
}

}  // namespace

TermsAndPrivacyPanel& TermsAndPrivacyPanelLayout::Build(SceneObject& canvas) {
    SceneObject& object = PanelLayout::panelObject(canvas, "privacyPolicyPanel", kCard);
    // The component has to sit on the object named "privacyPolicyPanel", since the registration
    // layout finds that object by name and asks it for this component.
    TermsAndPrivacyPanel& panel = object.addComponent<TermsAndPrivacyPanel>();
    SceneObject& box = PanelLayout::container(object, "panelTP", "TERMS_TITLE", RegisterPanel::kSheet);

    ui::Button& termsTab = tab(box, "termsTab", 40.0f, "DocumentBadge", "TERMS_TAB");
    ui::Button& privacyTab = tab(box, "privacyTab", 600.0f, "ShieldBadge", "PRIVACY_TAB");
    const DocumentView terms = documentView(box, "scrollPanelTerms", "termsText", "termsVerticalScrollbar",
                                            "OPEN_FULL_TERMS", kTermsAddress);
    const DocumentView privacy =
        documentView(box, "scrollPanelPrivacy", "privacyText", "privacyVerticalScrollbar",
                     "OPEN_FULL_PRIVACY", kPrivacyAddress);
    // Both views fill the same rectangle, so one has to start hidden; the terms are the document
    // shown first.
    privacy.view->setActive(false);
    auto& back = PanelLayout::closeButton(box, "closeButton", kCard);

    panel.termsText = terms.text->ref<ui::Text>();
    panel.termsVerticalScrollbar = terms.bar->ref<ui::ScrollBar>();
    panel.privacyText = privacy.text->ref<ui::Text>();
    panel.privacyVerticalScrollbar = privacy.bar->ref<ui::ScrollBar>();
    panel.panelTP = box.ref();
    panel.termsConditions = terms.address->ref<ui::Text>();
    panel.noticePrivacy = privacy.address->ref<ui::Text>();
    // The panel keeps the tab's picture, not its button. The result of getComponent is used
    // untested because tab adds an Image to every tab it makes.
    panel.termsTab = termsTab.object().getComponent<ui::Image>()->ref<ui::Image>();
    panel.privacyTab = privacyTab.object().getComponent<ui::Image>()->ref<ui::Image>();

    PanelLayout::bindClick(termsTab, panel, "ShowPanelTerms");
    PanelLayout::bindClick(privacyTab, panel, "ShowPanelNotice");
    PanelLayout::bindClick(*terms.open, panel, "ShowTermsConditions");
    PanelLayout::bindClick(*privacy.open, panel, "ShowNoticePrivacy");
    PanelLayout::bindClick(back, panel, "Close");

    // Has to follow the assignments above, because Connect reads panelTP and both scrollbars from
    // the panel. Without a registration form yet, that form's own Build makes the connection
    // later.
    if (SceneObject* formObject = PanelLayout::findNamed(canvas, "registerPanel")) {
        if (auto* form = formObject->getComponent<RegisterPanel>()) {
            Connect(*form, panel);
        }
    }
    // There is no main button on this panel, hence the null pointer in its place.
    PanelLayout::finish(panel, nullptr, &back);
    return panel;
}

// Gives the registration form its references to the terms container and the two views. A view is
// reached as the parent of its scrollbar, so "termsVerticalScrollbar" leads to "scrollPanelTerms".
// If a bar is gone or has no parent, the form's field for that view keeps its former value.
void TermsAndPrivacyPanelLayout::Connect(RegisterPanel& form, const TermsAndPrivacyPanel& terms) {
    form.panelpt = terms.panelTP;
    if (const ui::ScrollBar* bar = terms.termsVerticalScrollbar.get(); bar && bar->object().parent()) {
        form.scrollPanelTerms = bar->object().parent()->ref();
    }
    if (const ui::ScrollBar* bar = terms.privacyVerticalScrollbar.get(); bar && bar->object().parent()) {
        form.scrollPanelPrivacy = bar->object().parent()->ref();
    }
}

}  // namespace Vorsa::Framework::UI
