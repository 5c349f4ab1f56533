// The iPhone form: a wider answer field, a fixed age and no gender choice.
#include "platform/ui/AgeFieldBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"

namespace Vorsa::Framework::UI {

void AgeFieldBehaviour::onEnable() {
    if (engine::Engine::current().device().platform != engine::RuntimePlatform::IPhone) {
        return;
    }
    if (engine::ui::InputField* answer = recoverPasswordAnswerField.get()) {
        auto& rect = engine::render::RectTransform::of(answer->object());
        rect.setOffsetMax({kAnswerRightInset, rect.offsetMax().y});
    }
    if (engine::ui::InputField* age = ageField.get()) {
        // Set silently: the age check would otherwise report "0" as too young for a field the child
        // never sees.
        age->setTextWithoutNotify("0");
        age->object().setActive(false);
    }
    if (engine::ui::Dropdown* gender = genderDropdown.get()) {
        gender->setValue(kIPhoneGenderIndex);
        gender->object().setActive(false);
    }
}

}  // namespace Vorsa::Framework::UI
