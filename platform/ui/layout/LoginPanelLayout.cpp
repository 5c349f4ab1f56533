// Layout of the log-in panel.
#include "platform/ui/layout/LoginPanelLayout.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

// Lays out the log-in card from top to bottom, hands the panel the controls it works with, and
// binds the events to the panel's operations by name. The recovery, registration and deletion
// buttons are not stored in the panel; their click bindings are its link to them. Rows are spaced
// for touch: the 56 high links are widened to 88, so recovery takes touches from 372 to 460 and
// the two links below it from 460 to 548, meeting without overlap. Moving a row means checking
// these ranges again.
LoginPanel& LoginPanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{680.0f, 610.0f};
    constexpr float kWide = kCard.x - 80.0f;
    constexpr float kHalf = (kWide - 12.0f) / 2.0f;
    const std::string sheet = PanelLayout::kLoginSheet;
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "loginPanel", kCard);
    LoginPanel& panel = object.addComponent<LoginPanel>();
    engine::SceneObject& box = PanelLayout::container(object, "panelLogin", "LOGIN_TITLE", sheet);

    // Starts above the card's top edge and overlaps the title band, so it must not take touches.
    engine::ui::Controls::image(&box, "playerBadge", {14.0f, -18.0f, 84.0f, 84.0f}, "PlayerBadge")
        .setRaycastTarget(false);
    auto& user = PanelLayout::field(box, "userNameField", {40.0f, 100.0f, kWide, PanelLayout::kFieldHeight},
                                    "USER_NAME", sheet, 64);
    auto& password = PanelLayout::field(
        box, "passwordField", {40.0f, 188.0f, kWide, PanelLayout::kFieldHeight}, "PASSWORD", sheet, 64, true);
    auto& login =
        PanelLayout::button(box, "loginButton", {40.0f, 284.0f, kWide, PanelLayout::kMainButtonHeight},
                            "LOGIN_BUTTON", sheet, "ButtonPillGreen");
    auto& forgot =
        PanelLayout::button(box, "forgotPasswordLogin", {40.0f, 388.0f, kWide, PanelLayout::kLinkHeight},
                            "FORGOT_PASSWORD", sheet, "ButtonPillOrange");
    auto& registration =
        PanelLayout::button(box, "registerLink", {40.0f, 476.0f, kHalf, PanelLayout::kLinkHeight},
                            "REGISTER_LINK", sheet, "ButtonPillBlue");
    // Starts one 12 wide gap after the registration button: 52 + 294 = 346, and ends at 640, level
    // with the full-width rows above.
    auto& deletion =
        PanelLayout::button(box, "deleteUserLink", {52.0f + kHalf, 476.0f, kHalf, PanelLayout::kLinkHeight},
                            "DELETE_USER_LINK", sheet, "ButtonPillBlue");
    // Has no key, so no localizer is attached and the text is left for the panel to fill in
    // through versionLabel.
    auto& version = PanelLayout::label(box, "versionLabel", {40.0f, 544.0f, kWide, 28.0f}, "", sheet, 18);
    version.setAlignment(engine::render::HorizontalAlign::Right, engine::render::VerticalAlign::Middle);
    auto& close = PanelLayout::closeButton(box, "closeButton", kCard);

    panel.userNameField = user.ref<engine::ui::InputField>();
    panel.passwordField = password.ref<engine::ui::InputField>();
    panel.versionLabel = version.ref<engine::ui::Text>();
    panel.closeButton = close.ref<engine::ui::Button>();
    panel.loginButton = login.ref<engine::ui::Button>();
    panel.panelLogin = box.ref();

    // The editor's event bindings of the screen.
    PanelLayout::bindText(user, panel, "ValidateUserPassword");
    // Both fields call the same operation, so an edit of either one triggers the check; the call
    // carries just the text of the field that changed.
    PanelLayout::bindText(password, panel, "ValidateUserPassword");
    PanelLayout::bindClick(login, panel, "Login");
    PanelLayout::bindClick(forgot, panel, "RecoverPassword");
    PanelLayout::bindClick(registration, panel, "Register");
    PanelLayout::bindClick(deletion, panel, "DeleteUser");
    PanelLayout::bindClick(close, panel, "Close");
    // Return presses the log-in button and Escape the close button.
    PanelLayout::finish(panel, &login, &close);
    return panel;
}

}  // namespace Vorsa::Framework::UI
