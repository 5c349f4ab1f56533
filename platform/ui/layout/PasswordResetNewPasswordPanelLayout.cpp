// Layout of the new-password panel.
#include "platform/ui/layout/PasswordResetNewPasswordPanelLayout.h"

#include "platform/ui/PasswordResetPanel.h"
#include "platform/ui/layout/FormLayoutParts.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

// Builds the new-password panel: two masked fields, a save button and a back button. The panel
// receives references to both fields and to its container, while the save button is connected only
// through its click and the call to finish. No change handler is bound to the fields here, so
// typing alone calls nothing that this layout has wired.
PasswordResetNewPasswordPanel& PasswordResetNewPasswordPanelLayout::Build(engine::SceneObject& canvas) {
    using Parts = FormLayoutParts;
    constexpr engine::render::Vec2 kCard{800.0f, 540.0f};
    const std::string sheet = PasswordResetPanel::kSheet;
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "newPasswordPanel", kCard);
    auto& panel = object.addComponent<PasswordResetNewPasswordPanel>();
    engine::SceneObject& box = PanelLayout::container(object, "panelPasswordNew", "RESET_TITLE", sheet);
    Parts::Heading(box, "titleNewPassword", kCard.x, "KeyBadge", "NEW_PASSWORD_TITLE");
    // The last argument masks the text. Both fields take the same length limit, since a shorter
    // one on the confirmation could make a long password impossible to repeat.
    auto& password =
        PanelLayout::field(box, "newPasswordField", {40.0f, 204.0f, 720.0f, PanelLayout::kFieldHeight},
                           "NEW_PASSWORD", sheet, Parts::kNameLimit, true);
    auto& confirmation =
        PanelLayout::field(box, "confirmNewPasswordField", {40.0f, 294.0f, 720.0f, PanelLayout::kFieldHeight},
                           "CONFIRM_NEW_PASSWORD", sheet, Parts::kNameLimit, true);
    // Starts 108 units below the top of the confirmation field, and is centred on the card: (800 -
    // 440) / 2 = 180.
    auto& save =
        PanelLayout::button(box, "resetButton", {180.0f, 402.0f, 440.0f, PanelLayout::kMainButtonHeight},
                            "RESET_BUTTON", sheet, "ButtonPillGreen");
    panel.newPasswordField = password.ref<engine::ui::InputField>();
    panel.confirmNewPasswordField = confirmation.ref<engine::ui::InputField>();
    panel.panelPasswordNew = box.ref();
    PanelLayout::bindClick(save, panel, "PasswordReset");
    engine::ui::Button& back = PanelLayout::backButton(box, "backButton");
    PanelLayout::bindClick(back, panel, "Close");
    PanelLayout::finish(panel, &save, &back);
    return panel;
}

}  // namespace Vorsa::Framework::UI
