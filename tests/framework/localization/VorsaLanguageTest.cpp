// The language store: which language the first use picks (device language, culture, fall-backs,
// default), lookups with the "!key!" rule, failures (no sheets, unreadable settings, missing and
// malformed files, unknown languages, no engine), the stored preference and the change notification.
#include "framework/localization/VorsaLanguage.h"
#include "tests/framework/localization/LocalizationFixture.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace Vorsa::Framework::Localization {
namespace {

using engine::LogLevel;
using localization_testing::LocalizationTest;

// Picks the error lines in the order they were logged, so a test can compare the whole list at
// once: an extra, absent or reordered error fails, while warnings do not count.
std::vector<std::string> errorLines(const testing_support::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) {
        if (line.level == LogLevel::Error) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

// Records every language-change notification and the text it could look up at that moment.
class LanguageListener : public engine::Component {
  public:
    LanguageListener() {
        // The handler looks a text up while the notification is still being delivered, so
        // textsSeen shows whether the new sheets were in place before the components were told.
        defineHandler("VorsaChangedLanguage", [this](const std::any& argument) {
            // The pointer form of any_cast gives null for an argument of another type instead of
            // throwing. Such a call is recorded as N, which then fails the comparison with the
            // expected codes.
            const auto* code = std::any_cast<LanguageCode>(&argument);
            heard.push_back(code ? *code : LanguageCode::N);
            textsSeen.push_back(VorsaLanguage::Get("HELLO"));
        });
    }
    std::vector<LanguageCode> heard;
    std::vector<std::string> textsSeen;
};

// ---- the language chosen at first use ----

struct StartCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* name;
    std::vector<const char*> shipped;  // codes with a file for the first sheet
    const char* systemLanguage;
    const char* culture;
    // When false, the device language and culture are passed over and defaultLangCode decides.
    bool useSystemLanguage;
    // May be in lower case or name no language at all; the cases cover both.
    const char* defaultLangCode;
    LanguageCode expected;
    // The complete list of errors the start logs, in order; empty when it must log none.
    std::vector<std::string> errors;
};

// Each case runs on its own LocalizationTest, hence with its own engine, folders and reset
// statics.
class StartLanguageTest : public LocalizationTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguageTest, FirstUseLoadsTheExpectedLanguage) {
    const StartCase& c = GetParam();
    writeSettings({"LOGIN_PANEL"}, c.defaultLangCode, c.useSystemLanguage);
    for (const char* code : c.shipped) {
        // The text of HELLO is the code of its own file, so a lookup tells which file was loaded.
        writeSheet(code, "LOGIN_PANEL", {{"HELLO", code}});
    }
    // The device has to be set up before the first call to VorsaLanguage, since that call makes
    // the choice.
    world.device().systemLanguage = c.systemLanguage;
    world.device().cultureLanguage = c.culture;

    // This is the first use and triggers the load. The checks below then read its results: the
    // text, the stored code and the errors.
    EXPECT_EQ(VorsaLanguage::CurrentLanguage(), c.expected);
    EXPECT_EQ(VorsaLanguage::Get("HELLO"), LanguageCodeText(c.expected));
    EXPECT_EQ(world.preferences().getString("Q3X_lastLanguage"), LanguageCodeText(c.expected));
    EXPECT_EQ(errorLines(log), c.errors);
}

// The choice goes through the device language (or the culture when the device says "Unknown"),
// then its fall-back, then the default, then the first available language. A fall-back counts just
// when the language itself has no file: with EN and EN_GB shipped, English gives EN. In the last
// case German and the default EN both lack files, and ES is loaded although FR was written first,
// because the available languages are in code order. An unknown default such as "xx" is logged as
// XX and replaced by EN.
INSTANTIATE_TEST_SUITE_P(
    Localization, StartLanguageTest,
    ::testing::Values(
        StartCase{"EnglishWithOnlyBritishFiles",
                  {"ES", "EN_GB"},
                  "English",
                  "en",
                  true,
                  "ES",
                  LanguageCode::EN_GB,
                  {}},
        StartCase{"PortugueseWithOnlyBrazilianFiles",
                  {"ES", "PT_BR"},
                  "Portuguese",
                  "pt",
                  true,
                  "ES",
                  LanguageCode::PT_BR,
                  {}},
        StartCase{
            "EnglishShippedItself", {"EN", "EN_GB"}, "English", "en", true, "EN_GB", LanguageCode::EN, {}},
        StartCase{
            "PortugueseShippedItself", {"PT", "PT_BR"}, "Portuguese", "pt", true, "ES", LanguageCode::PT, {}},
        StartCase{"DeviceLanguageNotShippedUsesTheDefault",
                  {"ES", "FR"},
                  "German",
                  "de",
                  true,
                  "ES",
                  LanguageCode::ES,
                  {}},
        StartCase{"UnnamedDeviceLanguageUsesTheCulture",
                  {"ES", "FR"},
                  "Unknown",
                  "fr",
                  true,
                  "ES",
                  LanguageCode::FR,
                  {}},
        StartCase{"CultureEnglishTakesTheBritishFallBack",
                  {"ES", "EN_GB"},
                  "Unknown",
                  "en",
                  true,
                  "ES",
                  LanguageCode::EN_GB,
                  {}},
        StartCase{"InvariantCultureUsesTheDefault",
                  {"ES", "FR"},
                  "Unknown",
                  "iv",
                  true,
                  "FR",
                  LanguageCode::FR,
                  {}},
        StartCase{"UnknownCultureIsLoggedAndTheDefaultUsed",
                  {"ES", "FR"},
                  "Unknown",
                  "zz",
                  true,
                  "FR",
                  LanguageCode::FR,
                  {"ERORR: There is no language: [ZZ]"}},
        StartCase{"OnlyEnglishAndPortugueseHaveFallBacks",
                  {"ES", "ZH_CN"},
                  "Chinese Simplified",
                  "zh",
                  true,
                  "ES",
                  LanguageCode::ES,
                  {}},
        StartCase{"DeviceLanguageIgnoredWhenNotPreferred",
                  {"ES", "FR"},
                  "French",
                  "fr",
                  false,
                  "es",
                  LanguageCode::ES,
                  {}},
        StartCase{"UnknownDefaultIsEnglish",
                  {"EN", "ES"},
                  "German",
                  "de",
                  true,
                  "xx",
                  LanguageCode::EN,
                  {"ERORR: There is no language: [XX]"}},
        StartCase{"DefaultNotShippedLoadsTheFirstAvailable",
                  {"FR", "ES"},
                  "German",
                  "de",
                  true,
                  "EN",
                  LanguageCode::ES,
                  {"Could not switch from language N to EN", "Switched to ES instead"}}),
    [](const ::testing::TestParamInfo<StartCase>& startCase) { return std::string(startCase.param.name); });

TEST_F(LocalizationTest, AvailableLanguagesAreThoseWithAFileForTheFirstSheetInCodeOrder) {
    writeSettings({"LOGIN_PANEL", "REGISTER_PANEL"}, "ES");
    // The files are written out of code order on purpose of the comparison below, which expects
    // them sorted. N, the value for no language, is listed as well once a file carries its name.
    for (const char* code : {"PT_BR", "FR", "ES", "EN_GB", "N"}) {
        writeSheet(code, "LOGIN_PANEL", {{"HELLO", code}});
    }
    writeSheet("DE", "REGISTER_PANEL", {{"HELLO", "DE"}});    // not the first sheet: not available
    writeAsset("Languages/IT_LOGIN_PANEL.json", "<sheet/>");  // any of the resource extensions
    // Set before GetLanguages, since any first call to the store may already choose the language.
    world.device().systemLanguage = "French";
    EXPECT_EQ(VorsaLanguage::GetLanguages(),
              (std::vector<std::string>{"N", "EN_GB", "ES", "FR", "IT", "PT_BR"}));
    EXPECT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::FR);
}

// ---- lookups ----

TEST_F(LocalizationTest, GetAndHasFollowTheSheetAndKeyRules) {
    // EMPTY_PANEL is listed but gets no file. It still exists as a sheet without entries, unlike
    // NO_SUCH_PANEL below, which the settings do not name.
    writeSettings({"LOGIN_PANEL", "REGISTER_PANEL", "EMPTY_PANEL"}, "ES");
    writeSheet("ES", "LOGIN_PANEL", {{"TITLE", "Entrar"}, {"", "sin nombre"}});
    writeSheet("ES", "REGISTER_PANEL", {{"TITLE", "Crear cuenta"}});
    // Forces the load now, so that its warning about the absent file is logged before the log is
    // cleared for the lookups.
    ASSERT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::ES);
    EXPECT_EQ(log.count(LogLevel::Warning, "Language file 'Languages/ES_EMPTY_PANEL' was not found"), 1);
    log.clear();

    struct Case {
        const char* key;
        std::optional<const char*> sheet;  // none: the one-argument forms
        // What Get returns: the text, "!key!" when the sheet exists without the key, or "" when
        // the sheet itself does not exist.
        const char* text;
        bool has;
        bool missingSheet;  // logs the missing-sheet error
    };
    // Keys and sheet titles are case-sensitive: "title" gives "!title!", and "login_panel" is no
    // sheet. An entry whose name is empty can be looked up with the empty key, so "" gives "sin
    // nombre". An empty sheet title does not stand for the first sheet; that takes the
    // one-argument form.
    const Case cases[] = {
        {"TITLE", std::nullopt, "Entrar", true, false},
        {"TITLE", "LOGIN_PANEL", "Entrar", true, false},
        {"TITLE", "REGISTER_PANEL", "Crear cuenta", true, false},
        {"ERROR_NO_INTERNET", "LOGIN_PANEL", "!ERROR_NO_INTERNET!", false, false},
        {"ERROR_NO_INTERNET", std::nullopt, "!ERROR_NO_INTERNET!", false, false},
        {"title", "LOGIN_PANEL", "!title!", false, false},
        {"", "LOGIN_PANEL", "sin nombre", true, false},
        {"ANY", "EMPTY_PANEL", "!ANY!", false, false},
        {"TITLE", "NO_SUCH_PANEL", "", false, true},
        {"TITLE", "login_panel", "", false, true},
        {"TITLE", "", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + (c.sheet ? *c.sheet : "(first sheet)"));
        log.clear();
        // The two forms are called separately because passing an empty title would not mean the
        // same as passing none.
        EXPECT_EQ(c.sheet ? VorsaLanguage::Get(c.key, *c.sheet) : VorsaLanguage::Get(c.key), c.text);
        EXPECT_EQ(c.sheet ? VorsaLanguage::Has(c.key, *c.sheet) : VorsaLanguage::Has(c.key), c.has);
        if (c.missingSheet) {
            // Get and Has were both called with the unknown sheet, yet one error is expected: Get
            // logs it, while Has answers false silently.
            EXPECT_EQ(errorLines(log),
                      std::vector<std::string>{"The sheet with title \"" + std::string(*c.sheet) +
                                               "\" does not exist!"});
        } else {
            // A missing key is not logged; the "!key!" text is its sole sign.
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

TEST_F(LocalizationTest, SwitchingReplacesEverySheetAtOnce) {
    writeSettings({"LOGIN_PANEL", "REGISTER_PANEL"}, "ES");
    writeSheet("ES", "LOGIN_PANEL", {{"TITLE", "Entrar"}, {"ONLY_ES", "solo"}});
    writeSheet("ES", "REGISTER_PANEL", {{"TITLE", "Crear cuenta"}});
    // FR gets a file for the first sheet alone, which is enough to make it available.
    writeSheet("FR", "LOGIN_PANEL", {{"TITLE", "Se connecter"}});
    // This first lookup loads ES: the fixture's device names no language, so the default of the
    // settings applies.
    ASSERT_EQ(VorsaLanguage::Get("ONLY_ES"), "solo");

    // The code is accepted in lower case.
    EXPECT_TRUE(VorsaLanguage::SwitchLanguage("fr"));
    EXPECT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::FR);
    EXPECT_EQ(VorsaLanguage::Get("TITLE"), "Se connecter");
    // The key existed in ES. If the new entries were merged into the old ones, "solo" would still
    // be found here.
    EXPECT_EQ(VorsaLanguage::Get("ONLY_ES"), "!ONLY_ES!");
    EXPECT_EQ(VorsaLanguage::Get("TITLE", "REGISTER_PANEL"), "!TITLE!");  // FR has no such file
}

TEST_F(LocalizationTest, AssetsAreLookedUpUnderTheCurrentLanguage) {
    writeSettings({"LOGIN_PANEL"}, "ES");
    // A sheet without entries still makes its language available, since the existence of the file
    // is what counts.
    writeSheet("ES", "LOGIN_PANEL", {});
    writeSheet("FR", "LOGIN_PANEL", {});
    writeAsset("Languages/Assets/ES/Logo.png", "png");
    // Also the first use, so it loads ES before the path is built from the current code:
    // Languages/Assets/ES/Logo.png.
    const auto logo = VorsaLanguage::GetAsset("Logo.png");
    ASSERT_TRUE(logo);
    EXPECT_EQ(*logo, assets.path() / "Languages/Assets/ES/Logo.png");
    ASSERT_TRUE(VorsaLanguage::SwitchLanguage(LanguageCode::FR));
    // FR has no such file, and the lookup does not go back to the ES folder.
    EXPECT_EQ(VorsaLanguage::GetAsset("Logo.png"), std::nullopt);
}

// ---- failures ----

TEST_F(LocalizationTest, WithoutSheetsNoLanguageLoadsAndLookupsGiveEmptyTexts) {
    // Without sheet titles there is no first sheet to look for, so the EN file below makes no
    // language available.
    writeSettings({}, "EN");
    writeSheet("EN", "LOGIN_PANEL", {{"TITLE", "Sign in"}});
    EXPECT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::N);
    EXPECT_TRUE(VorsaLanguage::GetLanguages().empty());
    // The start finds nothing available and still tries the default, EN. That attempt logs the two
    // lines every failed switch gives when no language is loaded.
    EXPECT_EQ(errorLines(log),
              (std::vector<std::string>{"None available", "Could not switch from language N to EN",
                                        "Please verify that you have the file: Resources/Languages/EN"}));
    log.clear();
    EXPECT_EQ(VorsaLanguage::Get("TITLE", "LOGIN_PANEL"), "");
    // Without sheets the one-argument form has no first title to use and looks in "", which is the
    // title in the second error below. Has adds no line.
    EXPECT_EQ(VorsaLanguage::Get("TITLE"), "");
    EXPECT_FALSE(VorsaLanguage::Has("TITLE", "LOGIN_PANEL"));
    EXPECT_EQ(errorLines(log),
              (std::vector<std::string>{"The sheet with title \"LOGIN_PANEL\" does not exist!",
                                        "The sheet with title \"\" does not exist!"}));
    log.clear();
    // A later explicit switch fails in the same way and leaves N current, but "None available" is
    // not logged again; it belongs to the start.
    EXPECT_FALSE(VorsaLanguage::SwitchLanguage(LanguageCode::EN));
    EXPECT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::N);
    EXPECT_EQ(errorLines(log),
              (std::vector<std::string>{"Could not switch from language N to EN",
                                        "Please verify that you have the file: Resources/Languages/EN"}));
}

TEST_F(LocalizationTest, MissingOrUnreadableSettingsGiveTheDefaultsAndOneLine) {
    writeSheet("EN", "LOGIN_PANEL", {{"TITLE", "Sign in"}});
    // No asset, an empty one, JSON cut off before its end, an array where an object is expected,
    // and text that is not JSON. None of them may yield LOGIN_PANEL as a sheet, although the name
    // occurs in three.
    const std::optional<const char*> settingsTexts[] = {std::nullopt, "", "{\"sheetTitles\":[\"LOGIN_PANEL\"",
                                                        "[\"LOGIN_PANEL\"]", "sheetTitles=LOGIN_PANEL"};
    for (const auto& text : settingsTexts) {
        SCOPED_TRACE(text ? *text : "(no settings asset)");
        // The case without an asset must stay first: a file written for one case remains on disk
        // and is just overwritten by the next.
        if (text) {
            writeAsset("Languages/VorsaLocalizationSettings.json", *text);
        }
        // Drops the settings already read, so that each round reads the asset written above.
        VorsaLanguage::Reset();
        log.clear();
        EXPECT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::N);
        EXPECT_TRUE(VorsaLanguage::settings().sheetTitles.empty());
        EXPECT_TRUE(VorsaLanguage::settings().useSystemLanguagePerDefault);
        EXPECT_EQ(VorsaLanguage::settings().defaultLangCode, "EN");
        // The settings are asked for several times in a round but complained about once, so a
        // failed read is kept until the next reset and not repeated.
        EXPECT_EQ(log.count(LogLevel::Error, "Localization settings 'Languages/VorsaLocalizationSettings'"),
                  1);
        EXPECT_EQ(log.count(LogLevel::Error, "None available"), 1);
    }
}

TEST_F(LocalizationTest, SettingsLeftOutOfTheAssetKeepTheirDefaults) {
    writeAsset("Languages/VorsaLocalizationSettings.json", R"({"sheetTitles":["LOGIN_PANEL"],"extra":1})");
    writeSheet("EN", "LOGIN_PANEL", {{"TITLE", "Sign in"}});
    writeSheet("FR", "LOGIN_PANEL", {{"TITLE", "Se connecter"}});
    // EN, the default, has a file too. FR can win here just because the device language is
    // preferred when the asset does not say.
    world.device().systemLanguage = "French";
    EXPECT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::FR);  // the device language is preferred
    EXPECT_EQ(VorsaLanguage::settings().defaultLangCode, "EN");
    // The unknown member "extra" is passed over without a line.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LocalizationTest, MalformedLanguageFilesLeaveTheirSheetEmptyWithOneLine) {
    writeSettings({"LOGIN_PANEL", "REGISTER_PANEL"}, "ES");
    writeSheet("ES", "LOGIN_PANEL", {{"TITLE", "Entrar"}});
    // The entry is not closed, which makes the whole file malformed: even its TITLE is lost, and
    // the lookup below gives "!TITLE!".
    writeLanguageFile("ES", "REGISTER_PANEL", "<sheet><entry name=\"TITLE\">Crear cuenta</sheet>");
    writeLanguageFile("FR", "LOGIN_PANEL", "\x89PNG\r\n\x1a\n not a language file");
    // This file is well-formed. The entry without a name is skipped and counted, and the one after
    // it is kept.
    writeLanguageFile("FR", "REGISTER_PANEL",
                      "<sheet><entry>no key</entry><entry name=\"TITLE\">Créer</entry></sheet>");

    ASSERT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::ES);
    EXPECT_EQ(
        log.count(LogLevel::Error, "Language file 'Languages/ES_REGISTER_PANEL' is not well-formed XML ("),
        1);
    // Nothing about FR yet, because the files of a language are read when that language is loaded.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(VorsaLanguage::Get("TITLE"), "Entrar");
    EXPECT_EQ(VorsaLanguage::Get("TITLE", "REGISTER_PANEL"), "!TITLE!");

    log.clear();
    EXPECT_TRUE(VorsaLanguage::SwitchLanguage(LanguageCode::FR));  // its file exists, however broken
    EXPECT_EQ(VorsaLanguage::Get("TITLE"), "!TITLE!");
    // A broken first sheet does not keep the other sheets of the language from loading.
    EXPECT_EQ(VorsaLanguage::Get("TITLE", "REGISTER_PANEL"), "Créer");
    EXPECT_EQ(log.count(LogLevel::Error, "Language file 'Languages/FR_LOGIN_PANEL' is not well-formed XML ("),
              1);
    EXPECT_EQ(log.count(LogLevel::Warning, "'Languages/FR_REGISTER_PANEL' has 1 entries without a key"), 1);
    // One line per bad file and no more: the error for LOGIN_PANEL and the warning for
    // REGISTER_PANEL.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(LocalizationTest, SwitchingToALanguageWithoutFilesKeepsTheLoadedOne) {
    writeSettings({"LOGIN_PANEL"}, "ES");
    writeSheet("ES", "LOGIN_PANEL", {{"HELLO", "Hola"}});
    // Added before the first use, so the listener also hears of the initial load of ES.
    auto& listener = world.createObject("Listener")->addComponent<LanguageListener>();
    ASSERT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::ES);
    log.clear();

    EXPECT_FALSE(VorsaLanguage::SwitchLanguage(LanguageCode::DE));
    // A name that is no language is logged and then treated as EN. EN has no file here, so a
    // second error follows, "from language ES to EN". With an EN file this call would switch.
    EXPECT_FALSE(VorsaLanguage::SwitchLanguage("klingon"));
    EXPECT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::ES);
    EXPECT_EQ(VorsaLanguage::Get("HELLO"), "Hola");
    EXPECT_EQ(errorLines(log), (std::vector<std::string>{"Could not switch from language ES to DE",
                                                         "ERORR: There is no language: [KLINGON]",
                                                         "Could not switch from language ES to EN"}));
    // The single ES comes from the start: a failed switch notifies no one and, as the next line
    // checks, does not touch the stored code.
    EXPECT_EQ(listener.heard, std::vector<LanguageCode>{LanguageCode::ES});
    EXPECT_EQ(world.preferences().getString("Q3X_lastLanguage"), "ES");
}

TEST(VorsaLanguageWithoutEngine, LookupsAndSwitchesLogAndGiveSafeDefaults) {
    // A plain TEST has no fixture engine. If an engine of another test were still alive, the calls
    // below would use it and the checks would mean nothing.
    ASSERT_EQ(engine::Engine::tryCurrent(), nullptr);
    // There is no fixture to clear the statics either, so the test does it before its first
    // lookup.
    VorsaLanguage::Reset();
    testing_support::LogCapture log;
    EXPECT_EQ(VorsaLanguage::Get("TITLE", "LOGIN_PANEL"), "");
    EXPECT_FALSE(VorsaLanguage::Has("TITLE"));
    EXPECT_FALSE(VorsaLanguage::SwitchLanguage(LanguageCode::ES));
    EXPECT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::N);
    EXPECT_EQ(VorsaLanguage::GetAsset("Logo.png"), std::nullopt);
    // Several of the calls above may log this, so the check asks for at least one line and does
    // not fix the number.
    EXPECT_GE(log.count(LogLevel::Error, "The localization needs a running engine"), 1);
}

// ---- the stored preference and the notification ----

TEST_F(LocalizationTest, EverySwitchStoresTheLanguageButTheStartDoesNotReadIt) {
    writeSettings({"LOGIN_PANEL"}, "EN");
    writeSheet("ES", "LOGIN_PANEL", {{"HELLO", "Hola"}});
    writeSheet("FR", "LOGIN_PANEL", {{"HELLO", "Salut"}});
    // EN, the default, has no file in this test; the device language alone leads to ES.
    world.device().systemLanguage = "Spanish";
    ASSERT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::ES);
    EXPECT_EQ(world.preferences().getString("Q3X_lastLanguage"), "ES");

    ASSERT_TRUE(VorsaLanguage::SwitchLanguage(LanguageCode::FR));
    // A second Preferences over the same storage shows what was saved, not what the engine's own
    // object holds in memory.
    EXPECT_EQ(engine::Preferences(world.storage()).getString("Q3X_lastLanguage"), "FR");  // on disk

    // The next start chooses from the device again and stores its choice.
    VorsaLanguage::Reset();
    // FR was the stored code until here. A start that read it would give FR instead of ES.
    EXPECT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::ES);
    EXPECT_EQ(engine::Preferences(world.storage()).getString("Q3X_lastLanguage"), "ES");
}

TEST_F(LocalizationTest, TheChangeNotificationReachesTheComponentsOfActiveObjectsOnly) {
    writeSettings({"LOGIN_PANEL"}, "ES");
    writeSheet("ES", "LOGIN_PANEL", {{"HELLO", "Hola"}});
    writeSheet("FR", "LOGIN_PANEL", {{"HELLO", "Salut"}});
    engine::SceneObject* canvas = world.createObject("Canvas");
    auto& onRoot = canvas->addComponent<LanguageListener>();
    auto& onChild = world.createObject("Panel", canvas)->addComponent<LanguageListener>();
    engine::SceneObject* hiddenPanel = world.createObject("Hidden", canvas);
    // The label is itself active; its parent is switched off below. It must miss the notification
    // because an inactive ancestor makes it inactive in the scene.
    auto& underHidden = world.createObject("Label", hiddenPanel)->addComponent<LanguageListener>();
    // Both hidden objects are switched off after their components were added and before the first
    // use, so their listeners exist but should hear neither language.
    hiddenPanel->setActive(false);
    engine::SceneObject* hiddenRoot = world.createObject("HiddenRoot");
    auto& onHiddenRoot = hiddenRoot->addComponent<LanguageListener>();
    hiddenRoot->setActive(false);

    // The first use loads a language and notifies; a handler can look texts up at once.
    ASSERT_EQ(VorsaLanguage::CurrentLanguage(), LanguageCode::ES);
    ASSERT_TRUE(VorsaLanguage::SwitchLanguage(LanguageCode::FR));
    for (const LanguageListener* reached : {&onRoot, &onChild}) {
        // Exact lists also catch a component that is notified twice, for instance once through its
        // root and once directly.
        EXPECT_EQ(reached->heard, (std::vector<LanguageCode>{LanguageCode::ES, LanguageCode::FR}));
        // The text seen with each code belongs to that code: "Hola" at ES, then "Salut" at FR.
        EXPECT_EQ(reached->textsSeen, (std::vector<std::string>{"Hola", "Salut"}));
    }
    EXPECT_TRUE(underHidden.heard.empty());
    EXPECT_TRUE(onHiddenRoot.heard.empty());
}

}  // namespace
}  // namespace Vorsa::Framework::Localization
