// Layout of the trophies panel.
#include "platform/ui/layout/TrophiesPanelLayout.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

// Builds the panel in one pass: the object and its component first, then the container with its
// pictures, label and button, and last the references and the click binding that tie them to
// TrophiesPanel. The pictures are not raycast targets, which leaves the button as the part meant
// for input.
TrophiesPanel& TrophiesPanelLayout::Build(engine::SceneObject& canvas) {
    namespace ui = engine::ui;
    constexpr engine::render::Vec2 kCard{620.0f, 640.0f};
    const std::string sheet = PanelLayout::kLoginSheet;
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "trophiesPanel", kCard);
    auto& panel = object.addComponent<TrophiesPanel>();
    engine::SceneObject& box = PanelLayout::container(object, "panelTrophies", "TROPHIES_TITLE", sheet);

    // Half the card width, 310. A centred piece starts at this minus half its own width: the 340
    // wide rays run from 140 to 480.
    const float centre = kCard.x / 2.0f;
    ui::Controls::image(&box, "trophyRays", {centre - 170.0f, 60.0f, 340.0f, 340.0f}, "TrophyRays")
        .setRaycastTarget(false);
    ui::Controls::image(&box, "trophy", {centre - 110.0f, 120.0f, 220.0f, 220.0f}, "Trophy")
        .setRaycastTarget(false);
    ui::Controls::image(&box, "trophiesPlate", {centre - 130.0f, 356.0f, 260.0f, 121.0f}, "TrophyCountPlate")
        .setRaycastTarget(false);
    ui::Text& amount =
        PanelLayout::label(box, "trophiesAmount", {centre - 100.0f, 366.0f, 200.0f, 88.0f}, "", sheet, 64);
    amount.setText("0");
    auto& next = PanelLayout::button(box, "continueButton",
                                     {centre - 220.0f, 508.0f, 440.0f, PanelLayout::kMainButtonHeight},
                                     "TROPHIES_CONTINUE", sheet, "ButtonPillGreen");

    panel.trophiesAmount = amount.ref<ui::Text>();
    panel.panelTrophies = box.ref();
    // The operation is named by a string, so renaming it in the panel needs the same change here;
    // the compiler does not compare them.
    PanelLayout::bindClick(next, panel, "Close");
    PanelLayout::finish(panel, &next, &next);
    return panel;
}

}  // namespace Vorsa::Framework::UI
