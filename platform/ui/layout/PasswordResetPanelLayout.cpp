// Layout of the first password-recovery panel.
#include "platform/ui/layout/PasswordResetPanelLayout.h"

#include "platform/ui/layout/FormLayoutParts.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

// Builds the first recovery panel: a user-name field, a find button and a close button. The field,
// the find button and the container are stored in the panel before the field's change handler is
// bound, so the check can reach them from the first edit. The close button is only bound to its
// click and passed to finish.
PasswordResetPanel& PasswordResetPanelLayout::Build(engine::SceneObject& canvas) {
    using Parts = FormLayoutParts;
    constexpr engine::render::Vec2 kCard{760.0f, 460.0f};
    const std::string sheet = PasswordResetPanel::kSheet;
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "resetPasswordPanel", kCard);
    auto& panel = object.addComponent<PasswordResetPanel>();
    engine::SceneObject& box = PanelLayout::container(object, "panelPasswordReset", "RESET_TITLE", sheet);
    Parts::Heading(box, "titlePR", kCard.x, "KeyBadge", "RESET_PROMPT");
    auto& user = PanelLayout::field(box, "userNameField", {40.0f, 204.0f, 680.0f, PanelLayout::kFieldHeight},
                                    "USER_NAME", sheet, Parts::kNameLimit);
    // Centred on the 760-wide card: (760 - 440) / 2 = 160. The field above starts at 204, so it
    // must stay under 112 high to clear this button.
    auto& find =
        PanelLayout::button(box, "findUserButton", {160.0f, 316.0f, 440.0f, PanelLayout::kMainButtonHeight},
                            "FIND_USER_BUTTON", sheet, "ButtonPillGreen");
    auto& close = PanelLayout::closeButton(box, "closePR", kCard);
    panel.userNameField = user.ref<engine::ui::InputField>();
    panel.findUserButton = find.ref<engine::ui::Button>();
    panel.panelPasswordReset = box.ref();
    Parts::Bind(user.onValueChanged, panel, &PasswordResetPanel::ValidateUser);
    PanelLayout::bindClick(find, panel, "FindUser");
    PanelLayout::bindClick(close, panel, "Close");
    PanelLayout::finish(panel, &find, &close);
    return panel;
}

}  // namespace Vorsa::Framework::UI
