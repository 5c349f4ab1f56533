// Adjusts the registration form on iPhones, where neither age nor gender is asked: each time it is
// enabled there, the answer field widens into the age field's place, the age becomes "0" and the age
// field and the gender drop-down are put away. On every other platform it does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

namespace Vorsa::Framework::UI {

class AgeFieldBehaviour : public engine::Component {
  public:
    // The gender option chosen for every iPhone form (the drop-down keeps it within its options).
    static constexpr int kIPhoneGenderIndex = 2;
    // How far inside its right anchor the answer field's right edge goes.
    static constexpr float kAnswerRightInset = -20.0f;

    // Scene settings: the registration form's age field, gender drop-down and answer field.
    engine::Ref<engine::ui::InputField> ageField;
    engine::Ref<engine::ui::Dropdown> genderDropdown;
    engine::Ref<engine::ui::InputField> recoverPasswordAnswerField;

  protected:
    void onEnable() override;
};

}  // namespace Vorsa::Framework::UI
