// Placeholder layout of the panel: its card, title and the named objects the template wires.
#include "platform/ui/layout/VersionUpdatePanelLayout.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Controls.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

VersionUpdatePanel& VersionUpdatePanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{600.0f, 420.0f};
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "versionUpdatePanel", kCard);
    VersionUpdatePanel& panel = object.addComponent<VersionUpdatePanel>();
    engine::SceneObject& box =
        PanelLayout::container(object, "panelUpdate", "VERSION_UPDATE_TITLE", "LOGIN_PANEL");

    auto& store = PanelLayout::button(box, "button", {40.0f, 200.0f, 520.0f, PanelLayout::kMainButtonHeight},
                                      "VERSION_UPDATE_BUTTON", "LOGIN_PANEL");
    panel.button = store.ref<engine::ui::Button>();
    panel.panelUpdate = box.ref();
    PanelLayout::bindClick(store, panel, "openStore");
    panel.showAudioCLip = engine::audio::AudioClip::named("PanelShow");
    panel.hideAudioClip = engine::audio::AudioClip::named("PanelHide");
    return panel;
}

}  // namespace Vorsa::Framework::UI
