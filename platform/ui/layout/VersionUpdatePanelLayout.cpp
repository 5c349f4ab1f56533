// Layout of the version panel.
#include "platform/ui/layout/VersionUpdatePanelLayout.h"

#include "engine/render/RectTransform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

// Builds the card from top to bottom, then connects it to VersionUpdatePanel. The store button is
// assembled by hand from a placed object, an image and a button component, while the update button
// comes from the shared helper. Both lead to the same operation, so either one opens the store.
VersionUpdatePanel& VersionUpdatePanelLayout::Build(engine::SceneObject& canvas) {
    namespace ui = engine::ui;
    constexpr engine::render::Vec2 kCard{640.0f, 640.0f};
    const std::string sheet = PanelLayout::kLoginSheet;
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "versionUpdatePanel", kCard);
    auto& panel = object.addComponent<VersionUpdatePanel>();
    engine::SceneObject& box = PanelLayout::container(object, "panelUpdate", "VERSION_UPDATE_TITLE", sheet);

    const float centre = kCard.x / 2.0f;
    ui::Controls::image(&box, "updateBadge", {40.0f, 84.0f, 96.0f, 96.0f}, "UpdateBadge")
        .setRaycastTarget(false);
    // Starts at 150, past the badge that ends at 136, and is 450 wide, so it ends at 600 with the
    // same margin of 40 as the badge has on the left.
    ui::Text& message = PanelLayout::label(box, "messageLabel", {150.0f, 80.0f, kCard.x - 190.0f, 110.0f},
                                           "VERSION_UPDATE_MESSAGE", sheet, 26);
    message.setAlignment(engine::render::HorizontalAlign::Left, engine::render::VerticalAlign::Middle);

    ui::Controls::image(&box, "storeButtonFrame", {centre - 110.0f, 204.0f, 220.0f, 220.0f},
                        "StoreButtonFrame")
        .setRaycastTarget(false);
    // Sits inside the 220 wide frame: the frame spans 210 to 430 and the button 236 to 404,
    // leaving 26 on each side.
    engine::SceneObject& store =
        ui::Controls::place(&box, "button", {centre - 84.0f, 226.0f, 168.0f, 168.0f});
    // A middle pivot makes any scaling of the button act about its centre instead of shifting it
    // to one side.
    engine::render::RectTransform::of(store).setPivot({0.5f, 0.5f});
    store.addComponent<ui::Image>(kDefaultIcon);
    auto& button = store.addComponent<ui::Button>();
    PanelLayout::pressFeedback(store);
    // Overlaps the store button's corner, so it must not be a raycast target, or it would take
    // presses meant for the button there.
    ui::Controls::image(&box, "downloadBadge", {centre + 56.0f, 360.0f, 72.0f, 72.0f}, "DownloadBadge")
        .setRaycastTarget(false);

    auto& update = PanelLayout::button(box, "updateButton",
                                       {centre - 220.0f, 468.0f, 440.0f, PanelLayout::kMainButtonHeight},
                                       "VERSION_UPDATE_BUTTON", sheet, "ButtonPillGreen");

    panel.button = button.ref<ui::Button>();
    panel.panelUpdate = box.ref();
    PanelLayout::bindClick(button, panel, "openStore");
    PanelLayout::bindClick(update, panel, "openStore");
    // Null stands in the place where the account deletion panel passes its close button, as this
    // panel has none.
    PanelLayout::finish(panel, &update, nullptr);
    return panel;
}

}  // namespace Vorsa::Framework::UI
