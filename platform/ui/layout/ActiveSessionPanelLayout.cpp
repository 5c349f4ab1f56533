// Layout of the active-session panel.
#include "platform/ui/layout/ActiveSessionPanelLayout.h"

#include "platform/ui/FitCaption.h"
#include "platform/ui/layout/FormLayoutParts.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

// Lays out a 680 by 440 card with an account name between a question and two answer buttons, then
// gives the label and the container to ActiveSessionPanel, whose operations the buttons call.
ActiveSessionPanel& ActiveSessionPanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{680.0f, 440.0f};
    const std::string sheet = PanelLayout::kLoginSheet;
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "activeSessionPanel", kCard);
    ActiveSessionPanel& panel = object.addComponent<ActiveSessionPanel>();
    engine::SceneObject& box =
        PanelLayout::container(object, "PanelActiveSession", "ACTIVE_SESSION_TITLE", sheet);
    FormLayoutParts::Heading(box, "question", kCard.x, "PlayerBadgeGreen", "ACTIVE_SESSION_QUESTION", sheet);
    auto& name =
        PanelLayout::label(box, "userNameLabel", {40.0f, 196.0f, kCard.x - 80.0f, 80.0f}, "", sheet, 52);
    // A long name shrinks from 52 towards 30 to fit its box, which is 600 wide (680 - 80).
    name.object().addComponent<FitCaption>(52, 30);
    name.setColor(PanelLayout::kMagenta);
    auto& confirm =
        PanelLayout::button(box, "confirmButton", {40.0f, 304.0f, 294.0f, PanelLayout::kMainButtonHeight},
                            "ACTIVE_SESSION_CONFIRM", sheet, "ButtonPillGreen");
    // Starts 12 after the confirm button ends (40 + 294 = 334) and ends at 640, which leaves the
    // same margin of 40 as on the left.
    auto& deny =
        PanelLayout::button(box, "denyButton", {346.0f, 304.0f, 294.0f, PanelLayout::kMainButtonHeight},
                            "ACTIVE_SESSION_DENY", sheet, "ButtonPillOrange");
    panel.userNameLabel = name.ref<engine::ui::Text>();
    panel.PanelActiveSession = box.ref();
    // Operations are bound by their names as strings, so renaming one in the panel still compiles
    // and must be repeated here.
    PanelLayout::bindClick(confirm, panel, "ConfirmUser");
    PanelLayout::bindClick(deny, panel, "DenyUser");
    PanelLayout::finish(panel, &confirm, nullptr);
    return panel;
}

}  // namespace Vorsa::Framework::UI
