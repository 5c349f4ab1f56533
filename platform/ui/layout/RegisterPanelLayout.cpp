// Placeholder layout of the panel: its card, title and the named objects the template wires.
#include "platform/ui/layout/RegisterPanelLayout.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Controls.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

RegisterPanel& RegisterPanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{600.0f, 420.0f};
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "registerPanel", kCard);
    RegisterPanel& panel = object.addComponent<RegisterPanel>();
    engine::SceneObject& box =
        PanelLayout::container(object, "panelRegister", "REGISTER_TITLE", "REGISTER_PANEL");
    auto& close = PanelLayout::closeButton(box, "closeButton", kCard);
    PanelLayout::bindClick(close, panel, "Close");

    engine::SceneObject& widgets =
        engine::ui::Controls::place(&box, "registerCanvas", {0.0f, 72.0f, kCard.x, kCard.y - 72.0f});
    PanelLayout::label(widgets, "languajePanel", {40.0f, 40.0f, 520.0f, 40.0f}, "PASSWORD", "REGISTER_PANEL",
                       26);
    panel.panelRegister = box.ref();
    panel.languajePanel = widgets.findChild("languajePanel")->ref();
    panel.showAudioCLip = engine::audio::AudioClip::named("PanelShow");
    panel.hideAudioClip = engine::audio::AudioClip::named("PanelHide");
    return panel;
}

}  // namespace Vorsa::Framework::UI
