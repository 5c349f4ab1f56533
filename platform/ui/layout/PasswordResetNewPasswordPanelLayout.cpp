// Placeholder layout of the panel: its card, title and the named objects the template wires.
#include "platform/ui/layout/PasswordResetNewPasswordPanelLayout.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Controls.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

PasswordResetNewPasswordPanel& PasswordResetNewPasswordPanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{600.0f, 420.0f};
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "newPasswordPanel", kCard);
    PasswordResetNewPasswordPanel& panel = object.addComponent<PasswordResetNewPasswordPanel>();
    engine::SceneObject& box =
        PanelLayout::container(object, "panelPasswordNew", "NEW_PASSWORD_TITLE", "PASSWORD_RESET_PANEL");

    panel.panelPasswordNew = box.ref();
    panel.showAudioCLip = engine::audio::AudioClip::named("PanelShow");
    panel.hideAudioClip = engine::audio::AudioClip::named("PanelHide");
    return panel;
}

}  // namespace Vorsa::Framework::UI
