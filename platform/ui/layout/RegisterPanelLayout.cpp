// Layout of the registration panel.
#include "platform/ui/layout/RegisterPanelLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "platform/ui/AgeFieldBehaviour.h"
#include "platform/ui/DropdownEmptyNotice.h"
#include "platform/ui/layout/FormLayoutParts.h"
#include "platform/ui/layout/PanelLayout.h"
#include "platform/ui/layout/TermsAndPrivacyPanelLayout.h"

namespace Vorsa::Framework::UI {
namespace {

using engine::render::Rect;
namespace ui = engine::ui;

// Builds the registration form in two columns and wires it to its panel. The constants fix the
// grid; Build makes the widgets, stores references to them in the panel, copies some of these to
// the age behaviour, and then binds the change handlers and clicks. If the privacy panel is
// already under the canvas, the two are connected as well, and finish closes the build.
constexpr engine::render::Vec2 kCard{1160.0f, 640.0f};
constexpr float kField = PanelLayout::kFieldHeight;
constexpr float kLeft = 40.0f;
// The columns run from 40 to 560 and from 600 to 1120, which leaves 40 between them and 40 at each
// edge of the 1160-wide card.
constexpr float kRight = 600.0f;
constexpr float kColumn = 520.0f;
constexpr float kRow1 = 96.0f;
// Each row is derived from the one above, so a change of kField moves the whole form. The register
// button ends at 364 + 3 * kField, which fits the 640-high card while kField is at most 92.
constexpr float kRow2 = kRow1 + kField + 18.0f;
constexpr float kRow3 = kRow2 + kField + 18.0f;
// Longest texts a field takes: names and passwords, the age and the secret answer.
constexpr int kNameLimit = 64;
constexpr int kAgeLimit = 3;
constexpr int kAnswerLimit = 128;

}  // namespace

RegisterPanel& RegisterPanelLayout::Build(engine::SceneObject& canvas) {
    const std::string sheet = RegisterPanel::kSheet;
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "registerPanel", kCard);
    RegisterPanel& panel = object.addComponent<RegisterPanel>();
    engine::SceneObject& box = PanelLayout::container(object, "panelRegister", "REGISTER_TITLE", sheet);
    // Covers the whole card from its origin, so positions inside the form are also card positions.
    // The close button goes into the box instead and therefore stays when this object is hidden.
    engine::SceneObject& form = ui::Controls::place(&box, "registerCanvas", {0.0f, 0.0f, kCard.x, kCard.y});

    auto& user = PanelLayout::field(form, "userNameField", {kLeft, kRow1, kColumn, kField}, "USER_NAME",
                                    sheet, kNameLimit);
    auto& password = PanelLayout::field(form, "passwordField", {kLeft, kRow2, kColumn, kField}, "PASSWORD",
                                        sheet, kNameLimit, true);
    auto& confirmation = PanelLayout::field(form, "confirmPasswordField", {kLeft, kRow3, kColumn, kField},
                                            "CONFIRM_PASSWORD", sheet, kNameLimit, true);
    // Fits the 44 units between row 3 and row 4: it starts 2 below the field and is 32 high, which
    // leaves 10 before the tick box.
    ui::Text& mismatch =
        PanelLayout::label(form, "passwordMismatchHint", {kLeft, kRow3 + kField + 2.0f, kColumn, 32.0f},
                           "ERROR_PASSWORD_CONFIRMATION", sheet, 22);
    mismatch.setColor(engine::render::Color::fromBytes(0xC4, 0x2F, 0x3D));
    // Hidden at first; the panel gets a reference to the object below so that it can show it.
    mismatch.object().setActive(false);

    auto& question = PanelLayout::dropdown(form, "recoverPasswordQuestionDropdown",
                                           {kRight, kRow1, kColumn, kField}, "SECURITY_QUESTION", sheet);
    auto& answer = PanelLayout::field(form, "recoverPasswordAnswerField", {kRight, kRow2, kColumn, kField},
                                      "SECURITY_ANSWER", sheet, kAnswerLimit);
    // Gender, badge and age share one column: gender ends at 916, the badge runs from 922 to 978,
    // and the age field from 982 to 1120. Widening the list narrows the age field by the same
    // amount.
    constexpr float kGenderWidth = 316.0f;
    auto& gender =
        PanelLayout::dropdown(form, "genderDropdown", {kRight, kRow3, kGenderWidth, kField}, "GENDER", sheet);
    ui::Controls::image(&form, "ageBadge", {kRight + kGenderWidth + 6.0f, kRow3 + 8.0f, 56.0f, 56.0f},
                        "AgeBadge")
        .setRaycastTarget(false);
    constexpr float kAgeLeft = kGenderWidth + 66.0f;
    auto& age = PanelLayout::field(form, "ageField", {kRight + kAgeLeft, kRow3, kColumn - kAgeLeft, kField},
                                   "AGE", sheet, kAgeLimit);
    FormLayoutParts::FitCaption(question);
    // Offline before any questions were kept, the list explains itself instead of opening empty.
    question.object().addComponent<DropdownEmptyNotice>("QUESTIONS_OFFLINE", sheet, "AlertInfo");
    FormLayoutParts::FitCaption(gender);

    constexpr float kRow4 = kRow3 + kField + 44.0f;
    auto& accept = PanelLayout::toggle(form, "privacyPolicyToggle", {kLeft, kRow4, kColumn, 56.0f},
                                       "ACCEPT_PRIVACY", sheet);
    auto& read =
        PanelLayout::button(form, "readPrivacyButton", {kRight, kRow4, kColumn, PanelLayout::kLinkHeight},
                            "READ_PRIVACY", sheet, "ButtonPillOrange");
    constexpr float kRow5 = kRow4 + 92.0f;
    auto& registration =
        PanelLayout::button(form, "registerButton", {(kCard.x - 560.0f) / 2.0f, kRow5, 560.0f, 96.0f},
                            "REGISTER_BUTTON", sheet, "ButtonPillGreen");
    auto& close = PanelLayout::closeButton(box, "closeButton", kCard);

    panel.userNameField = user.ref<ui::InputField>();
    panel.passwordField = password.ref<ui::InputField>();
    panel.confirmPasswordField = confirmation.ref<ui::InputField>();
    panel.recoverPasswordQuestionDropdown = question.ref<ui::Dropdown>();
    panel.genderDropdown = gender.ref<ui::Dropdown>();
    panel.ageField = age.ref<ui::InputField>();
    panel.recoverPasswordAnswerField = answer.ref<ui::InputField>();
    panel.privacyPolicyToggle = accept.ref<ui::Toggle>();
    panel.registerButton = registration.ref<ui::Button>();
    // The password's placeholder is localized from the sheet's PASSWORD: the form's language word.
    if (engine::render::Drawable* hint = password.placeholder()) {
        panel.languajePanel = hint->object().ref();
    }
    panel.panelRegister = box.ref();
    panel.passwordMismatchHint = mismatch.object().ref();

    auto& iPhone = form.addComponent<AgeFieldBehaviour>();
    // These copy the panel's references, so they must come after the assignments above; earlier
    // they would copy empty ones.
    iPhone.ageField = panel.ageField;
    iPhone.genderDropdown = panel.genderDropdown;
    iPhone.recoverPasswordAnswerField = panel.recoverPasswordAnswerField;

    // The editor's event bindings of the form.
    FormLayoutParts::Bind(user.onValueChanged, panel, &RegisterPanel::ValidateUser);
    FormLayoutParts::Bind(password.onValueChanged, panel, &RegisterPanel::ValidatePassword);
    FormLayoutParts::Bind(confirmation.onValueChanged, panel, &RegisterPanel::ValidatePasswordConfirmation);
    FormLayoutParts::Bind(age.onValueChanged, panel, &RegisterPanel::ValidateAge);
    FormLayoutParts::Bind(answer.onValueChanged, panel, &RegisterPanel::ValidatePasswordRecoveryAnswer);
    FormLayoutParts::Bind(question.onValueChanged, panel, &RegisterPanel::SetPasswordRecoveryQuestion);
    FormLayoutParts::Bind(gender.onValueChanged, panel, &RegisterPanel::SetGender);
    FormLayoutParts::Bind(accept.onValueChanged, panel, &RegisterPanel::AcceptProvacyPolicy);
    PanelLayout::bindClick(read, panel, "ShowPrivacyPolicy");
    PanelLayout::bindClick(registration, panel, "Register");
    PanelLayout::bindClick(close, panel, "Close");

    // Each of the two layouts looks for the other's panel, so whichever is built second makes the
    // connection and the build order is free. When the privacy panel is not there yet, this step
    // is skipped.
    if (engine::SceneObject* termsObject = PanelLayout::findNamed(canvas, "privacyPolicyPanel")) {
        if (const auto* terms = termsObject->getComponent<TermsAndPrivacyPanel>()) {
            TermsAndPrivacyPanelLayout::Connect(panel, *terms);
        }
    }
    PanelLayout::finish(panel, &registration, &close);
    return panel;
}

}  // namespace Vorsa::Framework::UI
