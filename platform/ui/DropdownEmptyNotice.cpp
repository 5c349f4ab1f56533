// The localized empty notice of a drop-down.
#include "platform/ui/DropdownEmptyNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "framework/localization/VorsaLanguage.h"

namespace Vorsa::Framework::UI {

// Keeps the key, sheet and picture, and looks the text up again at each enable and language
// change, so no translated text is stored here.
DropdownEmptyNotice::DropdownEmptyNotice(std::string key, std::string sheet, std::string picture)
    : key_(std::move(key)), sheet_(std::move(sheet)), picture_(std::move(picture)) {
    defineHandler(Localization::VorsaLanguage::changedLanguageNotification,
                  [this](const std::any&) { Apply(); });
}

void DropdownEmptyNotice::Apply() {
    // An object without a drop-down is passed over until the next enable or language change.
    if (auto* list = object().getComponent<engine::ui::Dropdown>()) {
        list->setEmptyNotice(Localization::VorsaLanguage::Get(key_, sheet_), picture_);
    }
}

}  // namespace Vorsa::Framework::UI
