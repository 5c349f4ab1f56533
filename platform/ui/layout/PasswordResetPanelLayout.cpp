// Placeholder layout of the panel: its card, title and the named objects the template wires.
#include "platform/ui/layout/PasswordResetPanelLayout.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Controls.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

PasswordResetPanel& PasswordResetPanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{600.0f, 420.0f};
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "resetPasswordPanel", kCard);
    PasswordResetPanel& panel = object.addComponent<PasswordResetPanel>();
    engine::SceneObject& box =
        PanelLayout::container(object, "panelPasswordReset", "RESET_TITLE", "PASSWORD_RESET_PANEL");
    auto& close = PanelLayout::closeButton(box, "closeButton", kCard);
    PanelLayout::bindClick(close, panel, "Close");

    if (engine::SceneObject* title = box.findChild("title")) {
        title->setName("titlePR");
    }
    close.object().setName("closePR");
    auto& user = PanelLayout::field(box, "userNameField", {40.0f, 100.0f, 520.0f, PanelLayout::kFieldHeight},
                                    "USER_NAME", "PASSWORD_RESET_PANEL", 64);
    auto& find =
        PanelLayout::button(box, "findUserButton", {40.0f, 200.0f, 520.0f, PanelLayout::kMainButtonHeight},
                            "FIND_USER_BUTTON", "PASSWORD_RESET_PANEL");
    panel.userNameField = user.ref<engine::ui::InputField>();
    panel.findUserButton = find.ref<engine::ui::Button>();
    panel.panelPasswordReset = box.ref();
    panel.showAudioCLip = engine::audio::AudioClip::named("PanelShow");
    panel.hideAudioClip = engine::audio::AudioClip::named("PanelHide");
    return panel;
}

}  // namespace Vorsa::Framework::UI
