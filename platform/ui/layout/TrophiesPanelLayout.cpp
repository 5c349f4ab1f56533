// Placeholder layout of the panel: its card, title and the named objects the template wires.
#include "platform/ui/layout/TrophiesPanelLayout.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Controls.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

TrophiesPanel& TrophiesPanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{600.0f, 420.0f};
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "trophiesPanel", kCard);
    TrophiesPanel& panel = object.addComponent<TrophiesPanel>();
    engine::SceneObject& box =
        PanelLayout::container(object, "panelTrophies", "TROPHIES_TITLE", "LOGIN_PANEL");
    auto& close = PanelLayout::closeButton(box, "closeButton", kCard);
    PanelLayout::bindClick(close, panel, "Close");

    auto& amount =
        PanelLayout::label(box, "trophiesAmount", {40.0f, 140.0f, 520.0f, 80.0f}, "", "LOGIN_PANEL", 60);
    panel.trophiesAmount = amount.ref<engine::ui::Text>();
    panel.panelTrophies = box.ref();
    panel.showAudioCLip = engine::audio::AudioClip::named("PanelShow");
    panel.hideAudioClip = engine::audio::AudioClip::named("PanelHide");
    return panel;
}

}  // namespace Vorsa::Framework::UI
