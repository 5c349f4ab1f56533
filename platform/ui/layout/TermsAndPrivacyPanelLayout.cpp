// Placeholder layout of the panel: its card, title and the named objects the template wires.
#include "platform/ui/layout/TermsAndPrivacyPanelLayout.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Controls.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

TermsAndPrivacyPanel& TermsAndPrivacyPanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{600.0f, 420.0f};
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "privacyPolicyPanel", kCard);
    TermsAndPrivacyPanel& panel = object.addComponent<TermsAndPrivacyPanel>();
    engine::SceneObject& box = PanelLayout::container(object, "panelTP", "TERMS_TITLE", "REGISTER_PANEL");
    auto& close = PanelLayout::closeButton(box, "closeButton", kCard);
    PanelLayout::bindClick(close, panel, "Close");

    panel.panelTP = box.ref();
    panel.showAudioCLip = engine::audio::AudioClip::named("PanelShow");
    panel.hideAudioClip = engine::audio::AudioClip::named("PanelHide");
    return panel;
}

}  // namespace Vorsa::Framework::UI
