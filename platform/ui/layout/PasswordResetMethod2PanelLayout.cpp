// Placeholder layout of the panel: its card, title and the named objects the template wires.
#include "platform/ui/layout/PasswordResetMethod2PanelLayout.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Controls.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

PasswordResetMethod2Panel& PasswordResetMethod2PanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{600.0f, 420.0f};
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "method2Panel", kCard);
    PasswordResetMethod2Panel& panel = object.addComponent<PasswordResetMethod2Panel>();
    engine::SceneObject& box =
        PanelLayout::container(object, "panel2Method", "METHOD2_TITLE", "PASSWORD_RESET_PANEL");

    panel.panel2Method = box.ref();
    panel.showAudioCLip = engine::audio::AudioClip::named("PanelShow");
    panel.hideAudioClip = engine::audio::AudioClip::named("PanelHide");
    return panel;
}

}  // namespace Vorsa::Framework::UI
