// The text is looked up again at every refresh rather than kept, so a label always shows the loaded
// language, whatever it missed while its object was inactive.
#include "framework/localization/VorsaLocalize.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/VorsaLanguage.h"

#include <any>
#include <utility>

namespace Vorsa::Framework::Localization {

VorsaLocalize::VorsaLocalize() {
    defineHandlers();
}

VorsaLocalize::VorsaLocalize(std::string localizationKey, std::string sheetTitle)
    : key(std::move(localizationKey)), sheet(std::move(sheetTitle)) {
    defineHandlers();
}

void VorsaLocalize::Localize() {
    std::string text;
    if (!key.empty()) {
        text = sheet.empty() ? VorsaLanguage::Get(key) : VorsaLanguage::Get(key, sheet);
    }
    if (auto* control = object().getComponent<engine::ui::Text>()) {
        control->setText(std::move(text));
    }
}

void VorsaLocalize::VorsaChangedLanguage(LanguageCode /*code*/) {
    Localize();
}

void VorsaLocalize::onEnable() {
    Localize();
}

void VorsaLocalize::onStart() {
    Localize();
}

void VorsaLocalize::defineHandlers() {
    defineHandler(VorsaLanguage::changedLanguageNotification, [this](const std::any& argument) {
        const auto* code = std::any_cast<LanguageCode>(&argument);
        VorsaChangedLanguage(code ? *code : VorsaLanguage::CurrentLanguage());
    });
}

}  // namespace Vorsa::Framework::Localization
