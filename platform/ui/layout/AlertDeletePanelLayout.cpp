// Layout of the deletion confirmation.
#include "platform/ui/layout/AlertDeletePanelLayout.h"

#include "platform/ui/layout/FormLayoutParts.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

AlertDeletePanel& AlertDeletePanelLayout::Build(engine::SceneObject& canvas, UserDeletePanel& deletion) {
    // A little larger than the deletion card it stands on, so none of that card's controls (its
    // button, its close cross) show around the question.
    constexpr engine::render::Vec2 kCard{780.0f, 580.0f};
    const std::string sheet = "DELETE_USER_PANEL";
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "alertDeletePanel", kCard);
    AlertDeletePanel& panel = object.addComponent<AlertDeletePanel>();
    engine::SceneObject& box = PanelLayout::container(object, "alertPanel", "CONFIRM_TITLE", sheet);
    FormLayoutParts::Heading(box, "message", kCard.x, "TrashBadge", "CONFIRM_MESSAGE", sheet).style().wrap =
        true;
    // The destructive choice on the left, red with the bin; the safe one on the right, green, and
    // the one Return presses.
    auto& accept = PanelLayout::dangerButton(box, "acceptButton",
                                             {60.0f, 436.0f, 320.0f, PanelLayout::kMainButtonHeight},
                                             "CONFIRM_ACCEPT", sheet);
    auto& cancel =
        PanelLayout::button(box, "cancelButton", {400.0f, 436.0f, 320.0f, PanelLayout::kMainButtonHeight},
                            "CONFIRM_CANCEL", sheet, "ButtonPillGreen");
    panel.alertPanel = box.ref();
    PanelLayout::bindClick(accept, deletion, "Delete");
    PanelLayout::bindClick(cancel, panel, "Cancel");
    PanelLayout::finish(panel, &cancel, &cancel);
    return panel;
}

}  // namespace Vorsa::Framework::UI
