// Layout of the deletion confirmation.
#include "platform/ui/layout/AlertDeletePanelLayout.h"

#include "engine/audio/AudioClip.h"
#include "platform/ui/layout/FormLayoutParts.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

AlertDeletePanel& AlertDeletePanelLayout::Build(engine::SceneObject& canvas, UserDeletePanel& deletion) {
    constexpr engine::render::Vec2 kCard{640.0f, 380.0f};
    const std::string sheet = "DELETE_USER_PANEL";
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "alertDeletePanel", kCard);
    AlertDeletePanel& panel = object.addComponent<AlertDeletePanel>();
    engine::SceneObject& box = PanelLayout::container(object, "alertPanel", "CONFIRM_TITLE", sheet);
    FormLayoutParts::Heading(box, "message", kCard.x, "TrashBadge", "CONFIRM_MESSAGE", sheet).style().wrap =
        true;
    auto& accept =
        PanelLayout::button(box, "acceptButton", {40.0f, 252.0f, 272.0f, PanelLayout::kMainButtonHeight},
                            "CONFIRM_ACCEPT", sheet, "ButtonPillOrange");
    auto& cancel =
        PanelLayout::button(box, "cancelButton", {328.0f, 252.0f, 272.0f, PanelLayout::kMainButtonHeight},
                            "CONFIRM_CANCEL", sheet, "ButtonPillBlue");
    panel.alertPanel = box.ref();
    panel.mainButton = accept.ref<engine::ui::Button>();
    panel.showAudioCLip = engine::audio::AudioClip::named("PanelShow");
    panel.hideAudioClip = engine::audio::AudioClip::named("PanelHide");
    PanelLayout::bindClick(accept, deletion, "Delete");
    PanelLayout::bindClick(cancel, panel, "Cancel");
    panel.escapeButton = cancel.ref<engine::ui::Button>();
    return panel;
}

}  // namespace Vorsa::Framework::UI
