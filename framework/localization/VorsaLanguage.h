// The platform client's localization, all static: at first use it reads the settings asset, picks
// the device language (or the default) among those with files and loads its sheets (LanguageFile);
// then it answers lookups by key and sheet. Each switch stores "Q3X_lastLanguage" and broadcasts
// "VorsaChangedLanguage" (VorsaLocalize listens), through the current engine's services.
#pragma once

#include "framework/localization/LanguageCode.h"
#include "framework/localization/LanguageFile.h"
#include "framework/localization/VorsaLocalizationSettings.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DeviceInfo;
class Engine;
class Resources;
}  // namespace engine

namespace Vorsa::Framework::Localization {

class VorsaLanguage {
  public:
    // Where the settings asset lives in the app's sources; the resource read is "Languages/" + the
    // file name without extension.
    static inline const std::string settingsAssetPath =
        "Assets/Localization/Resources/Languages/VorsaLocalizationSettings.asset";
    // The name of the notification broadcast after every switch.
    static inline const std::string changedLanguageNotification = "VorsaChangedLanguage";
    // The stored preference that receives the text form of every language loaded.
    static inline const std::string lastLanguagePreference = "Q3X_lastLanguage";

    VorsaLanguage() = delete;

    // The settings asset, loaded at first use.
    static const VorsaLocalizationSettings& settings();
    // The text forms of the codes that have a file for the first sheet, in code order.
    static std::vector<std::string> GetLanguages();
    // Loads a language when it is available; otherwise logs why, keeps the loaded one (or loads the
    // first available one when none is loaded) and returns false.
    static bool SwitchLanguage(LanguageCode code);
    // The same for a language's text form, read by VorsaLocalizationSettings::GetLanguageEnum.
    static bool SwitchLanguage(std::string_view langCode);
    // The loaded language; N while none is loaded.
    static LanguageCode CurrentLanguage();
    // The text of key in the first sheet.
    static std::string Get(std::string_view key);
    // The text of key in a sheet: "!" + key + "!" when the sheet lacks it; "" with an error line when
    // the loaded language has no sheet of that title.
    static std::string Get(std::string_view key, std::string_view sheetTitle);
    // True when the first sheet has the key.
    static bool Has(std::string_view key);
    // True when the sheet is loaded and has the key; never logs.
    static bool Has(std::string_view key, std::string_view sheetTitle);
    // The file of the resource "Languages/Assets/" + current code + "/" + name, or none.
    static std::optional<std::filesystem::path> GetAsset(std::string_view name);
    // The code of a device language given by its English name ("Spanish"); N for any other name.
    static LanguageCode LanguageNameToCode(std::string_view deviceLanguage);

    // Forgets the settings, languages and texts so that the next use starts over, as at the start of
    // the app (for a new engine: each test makes its own).
    static void Reset();

  private:
    static void EnsureInitialized();
    static void Initialize();
    static void FindAvailableLanguages(const engine::Resources& resources);
    static LanguageCode ChooseStartLanguage(const engine::DeviceInfo& device);
    static bool IsAvailable(LanguageCode code);
    static void DoSwitch(engine::Engine& world, LanguageCode code);
    static EntrySheet ReadSheet(const engine::Resources& resources, LanguageCode code,
                                const std::string& sheetTitle);
    static const std::string& FirstSheetTitle();

    static inline bool initialized = false;
    static inline VorsaLocalizationSettings settings_;
    static inline std::vector<std::string> availableLanguages;
    static inline LanguageCode currentLanguage = LanguageCode::N;
    static inline std::map<std::string, EntrySheet, std::less<>> currentEntrySheets;
};

}  // namespace Vorsa::Framework::Localization
