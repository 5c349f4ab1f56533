// Showing a drop-down's choice again over its localized prompt.
#include "platform/ui/DropdownChoiceCaption.h"

#include "engine/core/SceneObject.h"
#include "framework/localization/VorsaLanguage.h"

namespace Vorsa::Framework::UI {

// Enabling, starting and a language change all lead to ShowChoice, which asks the handle for the
// drop-down each time, so one that is gone is skipped.
DropdownChoiceCaption::DropdownChoiceCaption(engine::ui::Dropdown& dropdown)
    : dropdown_(dropdown.ref<engine::ui::Dropdown>()) {
    defineHandler(Localization::VorsaLanguage::changedLanguageNotification,
                  [this](const std::any& /*code*/) { ShowChoice(); });
}

void DropdownChoiceCaption::ShowChoice() {
    // Value 0 already counts as a choice; a negative value leaves the localized prompt standing.
    if (engine::ui::Dropdown* dropdown = dropdown_.get(); dropdown && dropdown->value() >= 0) {
        dropdown->refreshShownValue();
    }
}

}  // namespace Vorsa::Framework::UI
