// First use, switching and lookups. The first use marks the class initialised before it loads
// anything, so that the components the first switch notifies can look texts up at once without
// starting a second initialisation.
#include "framework/localization/VorsaLanguage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <algorithm>
#include <any>
#include <array>
#include <utility>

namespace Vorsa::Framework::Localization {
namespace {

using engine::Log;

// Device languages, by their English names, and the code each stands for.
constexpr std::array<std::pair<std::string_view, LanguageCode>, 40> kSystemLanguages = {{
    {"Afrikaans", LanguageCode::AF},  {"Arabic", LanguageCode::AR},         {"Basque", LanguageCode::EU},
    {"Belarusian", LanguageCode::BE}, {"Bulgarian", LanguageCode::BG},      {"Catalan", LanguageCode::CA},
    {"Chinese", LanguageCode::ZH},    {"Czech", LanguageCode::CS},          {"Danish", LanguageCode::DA},
    {"Dutch", LanguageCode::NL},      {"English", LanguageCode::EN},        {"Estonian", LanguageCode::ET},
    {"Faroese", LanguageCode::FO},    {"Finnish", LanguageCode::FI},        {"French", LanguageCode::FR},
    {"German", LanguageCode::DE},     {"Greek", LanguageCode::EL},          {"Hebrew", LanguageCode::HE},
    {"Hungarian", LanguageCode::HU},  {"Icelandic", LanguageCode::IS},      {"Indonesian", LanguageCode::ID},
    {"Italian", LanguageCode::IT},    {"Japanese", LanguageCode::JA},       {"Korean", LanguageCode::KO},
    {"Latvian", LanguageCode::LV},    {"Lithuanian", LanguageCode::LT},     {"Norwegian", LanguageCode::NO},
    {"Polish", LanguageCode::PL},     {"Portuguese", LanguageCode::PT},     {"Romanian", LanguageCode::RO},
    {"Russian", LanguageCode::RU},    {"Serbo-Croatian", LanguageCode::SH}, {"Slovak", LanguageCode::SK},
    {"Slovenian", LanguageCode::SL},  {"Spanish", LanguageCode::ES},        {"Swedish", LanguageCode::SV},
    {"Thai", LanguageCode::TH},       {"Turkish", LanguageCode::TR},        {"Ukrainian", LanguageCode::UK},
    {"Vietnamese", LanguageCode::VI},
}};

// Logged by both Initialize and SwitchLanguage, so a SwitchLanguage call made before any engine
// runs logs it twice.
constexpr const char* kNoEngine = "The localization needs a running engine; no language is loaded";

// The culture name of the invariant culture, which names no language.
constexpr std::string_view kInvariantCulture = "iv";

// Returns a std::string because the names and messages below are joined with +, which does not
// take a string_view.
std::string text(LanguageCode code) {
    return std::string(LanguageCodeText(code));
}

// The resource name of one sheet in one language: EN_GB and a sheet titled "Menu" give
// "Languages/EN_GB_Menu". Finding the available languages and reading them both build names here,
// so the two agree.
std::string languageFileName(LanguageCode code, std::string_view sheetTitle) {
    return "Languages/" + text(code) + "_" + std::string(sheetTitle);
}

}  // namespace

const VorsaLocalizationSettings& VorsaLanguage::settings() {
    EnsureInitialized();
    return settings_;
}

// Gives a copy of the text forms, in the order of the enumeration.
std::vector<std::string> VorsaLanguage::GetLanguages() {
    EnsureInitialized();
    return availableLanguages;
}

// Returns true only when the requested language itself was loaded. An unavailable code leaves a
// language that is already loaded in place; if none is loaded yet, the first available one is
// loaded instead and the result is still false. When this is the first use, Initialize switches to
// the start language before the requested one is tried.
bool VorsaLanguage::SwitchLanguage(LanguageCode code) {
    EnsureInitialized();
    engine::Engine* world = engine::Engine::tryCurrent();
    if (!world) {
        Log::error(kNoEngine);
        return false;
    }
    // Asking for the current language again is not a special case: its files are read again and
    // the change is broadcast again.
    if (IsAvailable(code)) {
        DoSwitch(*world, code);
        return true;
    }
    Log::error("Could not switch from language " + text(currentLanguage) + " to " + text(code));
    if (currentLanguage != LanguageCode::N) {
        return false;
    }
    if (availableLanguages.empty()) {
        // Nothing can stand in for missing files: the app goes on, and every lookup gives "".
        Log::error("Please verify that you have the file: Resources/Languages/" + text(code));
        return false;
    }
    // The list follows the enumeration, so with DE and EN available this picks DE, whatever the
    // default language is.
    const LanguageCode first = VorsaLocalizationSettings::GetLanguageEnum(availableLanguages.front());
    DoSwitch(*world, first);
    Log::error("Switched to " + text(first) + " instead");
    return false;
}

bool VorsaLanguage::SwitchLanguage(std::string_view langCode) {
    return SwitchLanguage(VorsaLocalizationSettings::GetLanguageEnum(langCode));
}

LanguageCode VorsaLanguage::CurrentLanguage() {
    EnsureInitialized();
    return currentLanguage;
}

std::string VorsaLanguage::Get(std::string_view key) {
    // Needed although the other Get does the same: FirstSheetTitle() is evaluated before that call
    // begins, and without loaded settings it would give the empty title.
    EnsureInitialized();
    return Get(key, FirstSheetTitle());
}

// A missing sheet and a missing key read differently: an unknown title logs an error and gives "",
// while an unknown key "play" gives "!play!" without a log line. A sheet whose file could not be
// read still exists, but empty, so its keys come back in the second form.
std::string VorsaLanguage::Get(std::string_view key, std::string_view sheetTitle) {
    EnsureInitialized();
    const auto sheet = currentEntrySheets.find(sheetTitle);
    if (sheet == currentEntrySheets.end()) {
        Log::error("The sheet with title \"" + std::string(sheetTitle) + "\" does not exist!");
        return "";
    }
    const auto entry = sheet->second.find(key);
    if (entry == sheet->second.end()) {
        // Built by appending: GCC 12 misreads "!" + std::string&& at -O2 and above as an
        // overlapping copy (-Wrestrict).
        std::string missing(1, '!');
        missing.append(key).push_back('!');
        return missing;
    }
    return entry->second;
}

bool VorsaLanguage::Has(std::string_view key) {
    EnsureInitialized();
    return Has(key, FirstSheetTitle());
}

// Unlike Get, this logs nothing for an unknown sheet, so it suits asking before a lookup.
bool VorsaLanguage::Has(std::string_view key, std::string_view sheetTitle) {
    EnsureInitialized();
    const auto sheet = currentEntrySheets.find(sheetTitle);
    return sheet != currentEntrySheets.end() && sheet->second.contains(key);
}

// Looks only in the folder of the exact current code: with EN_GB, "logo" is sought as
// "Languages/Assets/EN_GB/logo" and EN is not tried.
std::optional<std::filesystem::path> VorsaLanguage::GetAsset(std::string_view name) {
    EnsureInitialized();
    engine::Engine* world = engine::Engine::tryCurrent();
    if (!world) {
        return std::nullopt;
    }
    return world->resources().locate("Languages/Assets/" + text(currentLanguage) + "/" + std::string(name));
}

// The comparison is exact, including case: "German" gives DE, "german" gives N. It needs no
// initialisation.
LanguageCode VorsaLanguage::LanguageNameToCode(std::string_view deviceLanguage) {
    for (const auto& [name, code] : kSystemLanguages) {
        if (name == deviceLanguage) {
            return code;
        }
    }
    return LanguageCode::N;
}

// Returns to the state before first use, so the next call that needs the language loads everything
// again. Components are not notified, and the stored preference stays.
void VorsaLanguage::Reset() {
    initialized = false;
    settings_ = {};
    availableLanguages.clear();
    currentLanguage = LanguageCode::N;
    currentEntrySheets.clear();
}

// Without an engine the flag stays false, so each later call tries again and succeeds once an
// engine runs.
void VorsaLanguage::EnsureInitialized() {
    if (!initialized) {
        Initialize();
    }
}

void VorsaLanguage::Initialize() {
    engine::Engine* world = engine::Engine::tryCurrent();
    if (!world) {
        Log::error(kNoEngine);
        return;
    }
    // SwitchLanguage at the end of this method calls EnsureInitialized itself; with the flag still
    // false the two would call each other without end.
    initialized = true;
    // N also tells SwitchLanguage that nothing is loaded, which lets it take the first available
    // language when the chosen one has no files.
    currentLanguage = LanguageCode::N;
    const std::string settingsResource =
        "Languages/" + std::filesystem::path(settingsAssetPath).stem().string();
    settings_ = VorsaLocalizationSettings::Load(world->resources(), settingsResource);
    // Must stand between its neighbours: it needs the sheet titles just loaded, and choosing the
    // start language needs the list it fills.
    FindAvailableLanguages(world->resources());
    SwitchLanguage(ChooseStartLanguage(world->device()));
}

// A language counts as available when the file of its first sheet is found. Its other sheets are
// not checked here; one that is missing gives a warning and an empty sheet on loading.
void VorsaLanguage::FindAvailableLanguages(const engine::Resources& resources) {
    availableLanguages.clear();
    if (settings_.sheetTitles.empty()) {
        Log::error("None available");
        return;
    }
    for (std::int32_t value = 0; value < kLanguageCodeCount; ++value) {
        const auto code = static_cast<LanguageCode>(value);
        if (resources.locate(languageFileName(code, settings_.sheetTitles.front()))) {
            availableLanguages.push_back(text(code));
        }
    }
    // Files are read whole when a language is loaded and nothing stays open, so there is nothing to
    // release here.
}

// The result may be a language without files, since the default is not checked here;
// SwitchLanguage deals with that case.
LanguageCode VorsaLanguage::ChooseStartLanguage(const engine::DeviceInfo& device) {
    LanguageCode chosen = VorsaLocalizationSettings::GetLanguageEnum(settings_.defaultLangCode);
    if (!settings_.useSystemLanguagePerDefault) {
        return chosen;
    }
    LanguageCode system = LanguageNameToCode(device.systemLanguage);
    // The culture is asked only when the device's language name is not in the table.
    if (system == LanguageCode::N && device.cultureLanguage != kInvariantCulture) {
        system = VorsaLocalizationSettings::GetLanguageEnum(device.cultureLanguage);
    }
    if (IsAvailable(system)) {
        chosen = system;
    } else if (system == LanguageCode::EN && IsAvailable(LanguageCode::EN_GB)) {
        chosen = LanguageCode::EN_GB;
    } else if (system == LanguageCode::PT && IsAvailable(LanguageCode::PT_BR)) {
        chosen = LanguageCode::PT_BR;
    }
    return chosen;
}

bool VorsaLanguage::IsAvailable(LanguageCode code) {
    return std::find(availableLanguages.begin(), availableLanguages.end(), LanguageCodeText(code)) !=
           availableLanguages.end();
}

// Callers pass a code found in the available list. The broadcast comes last so that components
// looking texts up in response already get the new language.
void VorsaLanguage::DoSwitch(engine::Engine& world, LanguageCode code) {
    world.preferences().setString(lastLanguagePreference, LanguageCodeText(code));
    currentLanguage = code;
    currentEntrySheets.clear();
    for (const std::string& title : settings_.sheetTitles) {
        // Every title gets a sheet, even when reading fails, so one bad file does not stop the
        // switch.
        currentEntrySheets.insert_or_assign(title, ReadSheet(world.resources(), code, title));
    }
    world.broadcast(changedLanguageNotification, std::any(code));
}

EntrySheet VorsaLanguage::ReadSheet(const engine::Resources& resources, LanguageCode code,
                                    const std::string& sheetTitle) {
    const std::string name = languageFileName(code, sheetTitle);
    const auto path = resources.locate(name);
    if (!path) {
        Log::warning("Language file '" + name + "' was not found; its sheet stays empty");
        return {};
    }
    const std::optional<std::string> fileText = engine::Storage::readAllText(*path);
    if (!fileText) {
        return {};  // the storage has logged why
    }
    LanguageFile::Contents contents = LanguageFile::Parse(*fileText);
    if (!contents.error.empty()) {
        Log::error("Language file '" + name + "' is not well-formed XML (" + contents.error +
                   "); its sheet stays empty");
        return {};
    }
    if (contents.entriesWithoutKey > 0) {
        Log::warning("Language file '" + name + "' has " + std::to_string(contents.entriesWithoutKey) +
                     " entries without a key attribute; they were left out");
    }
    // A member of a local is not moved implicitly on return; without the move the whole map would
    // be copied.
    return std::move(contents.entries);
}

// Returns a reference, so the empty case needs a string that outlives the call.
const std::string& VorsaLanguage::FirstSheetTitle() {
    static const std::string none;
    return settings_.sheetTitles.empty() ? none : settings_.sheetTitles.front();
}

}  // namespace Vorsa::Framework::Localization
