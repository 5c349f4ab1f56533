// A scene component that fills the engine UI text (engine::ui::Text) on its scene object from a key
// and a sheet of VorsaLanguage, and keeps it current: it localizes when it is enabled, when it first
// becomes active and when the "VorsaChangedLanguage" notification reaches it. A label that the
// notification missed (its object was inactive) catches up when it is next enabled.
#pragma once

#include "engine/core/Component.h"
#include "framework/localization/LanguageCode.h"

#include <string>

namespace Vorsa::Framework::Localization {

class VorsaLocalize : public engine::Component {
  public:
    VorsaLocalize();
    // A label for this key of this sheet ("" for the first sheet).
    explicit VorsaLocalize(std::string localizationKey, std::string sheetTitle = "");

    // The key of the text; an empty key shows "".
    std::string key;
    // The sheet of the key; empty for the first sheet.
    std::string sheet;

    // Sets the object's text control, if it has one, to the text of key in sheet.
    void Localize();
    // The language-change handler: localizes again for the new language.
    void VorsaChangedLanguage(LanguageCode code);

  protected:
    void onEnable() override;
    void onStart() override;

  private:
    void defineHandlers();
};

}  // namespace Vorsa::Framework::Localization
