// Layout of the account deletion panel.
#include "platform/ui/layout/UserDeletePanelLayout.h"

#include "platform/ui/layout/FormLayoutParts.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

// Lays out the form on a fixed card, then hands its controls to UserDeletePanel. Each control is
// created before the panel's reference to it is filled in and before its event is bound to a named
// operation of the panel. No account logic runs here; this code only decides which operation each
// control leads to.
UserDeletePanel& UserDeletePanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{680.0f, 520.0f};
    // Leaves 40 on each side: 680 - 80 gives 600, so the fields run from 40 to 640.
    constexpr float kWide = kCard.x - 80.0f;
    const std::string sheet = "DELETE_USER_PANEL";
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "deleteUserPanel", kCard);
    UserDeletePanel& panel = object.addComponent<UserDeletePanel>();
    engine::SceneObject& box = PanelLayout::container(object, "panelDeleteUser", "DELETE_TITLE", sheet);
    FormLayoutParts::Heading(box, "titleDU", kCard.x, "TrashBadge", "DELETE_PROMPT", sheet);
    auto& user = PanelLayout::field(box, "userNameField", {40.0f, 204.0f, kWide, PanelLayout::kFieldHeight},
                                    "USER_NAME", sheet, 64);
    auto& password = PanelLayout::field(
        box, "passwordField", {40.0f, 292.0f, kWide, PanelLayout::kFieldHeight}, "PASSWORD", sheet, 64, true);
    // Narrower than the fields but centred like them: from 120, 440 wide, it ends at 560 and
    // leaves 120 on the right.
    auto& remove = PanelLayout::button(box, "deleteButton",
                                       {120.0f, 392.0f, kWide - 160.0f, PanelLayout::kMainButtonHeight},
                                       "DELETE_BUTTON", sheet, "ButtonPillOrange");
    auto& close = PanelLayout::closeButton(box, "closeButton", kCard);

    panel.userNameField = user.ref<engine::ui::InputField>();
    panel.passwordField = password.ref<engine::ui::InputField>();
    panel.closeButton = close.ref<engine::ui::Button>();
    panel.deleteButton = remove.ref<engine::ui::Button>();
    panel.panelDeleteUser = box.ref();

    // Both fields lead to the same operation, so one check covers the name and the password
    // whichever was edited.
    PanelLayout::bindText(user, panel, "ValidateUserPassword");
    PanelLayout::bindText(password, panel, "ValidateUserPassword");
    // The button leads to the alert rather than straight to deletion, so the confirmation stays
    // between the press and the deletion.
    PanelLayout::bindClick(remove, panel, "showAlert");
    PanelLayout::bindClick(close, panel, "Close");
    PanelLayout::finish(panel, &remove, &close);
    return panel;
}

}  // namespace Vorsa::Framework::UI
