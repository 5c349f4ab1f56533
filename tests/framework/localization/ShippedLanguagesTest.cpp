// The language files and settings shipped in assets/Languages: every language of a sheet has the
// same keys, every key the panels look up is there, every file reads cleanly, the registration
// screen's language word is intact, and each supported device language starts in its own language.
#include "engine/core/Engine.h"
#include "engine/storage/Resources.h"
#include "framework/localization/LanguageFile.h"
#include "framework/localization/VorsaLanguage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Vorsa::Framework::Localization {
namespace {

// The keys the panels and the web service's results need in each sheet.
const std::map<std::string, std::vector<std::string>> kRequiredKeys = {
    {"LOGIN_PANEL",
     {"LOGING_IN_POPUP_MESSAGE", "ERROR_NO_INTERNET", "SUCCESS_200", "ERROR_201", "ERROR_202", "ERROR_203"}},
    {"REGISTER_PANEL",
     {"ERROR_SAME_NAME_PASSWORD", "ERROR_LENGTH_AGE", "ERROR_RANGE_AGE", "ERROR_VALID_INT_AGE",
      "ERROR_NO_INTERNET", "SUCCESS_300", "ERROR_301", "ERROR_302", "ERROR_303", "ERROR_304", "PASSWORD"}},
    {"PASSWORD_RESET_PANEL",
     {"POPUP_MESSAGE_FIND_USER", "POPUP_MESSAGE_VERIFYING", "POPUP_MESSAGE_SENDING_NEW_PASSWORD", "ERROR_806",
      "ERROR_801", "ERROR_802", "ERROR_803", "ERROR_804", "ERROR_805", "ERROR_807", "SUCCESS_900",
      "ERROR_901", "ERROR_902"}},
    {"DELETE_USER_PANEL",
     {"LOGING_IN_POPUP_MESSAGE", "ERROR_NO_INTERNET", "SUCCESS_200", "ERROR_201", "ERROR_202", "ERROR_203"}},
};

// The temporary data folder and the log capture are declared before the engine, so they exist when
// it is built from data.path() and are destroyed after it. Moving world above them would read the
// path of a folder that is not constructed yet.
class ShippedLanguagesTest : public ::testing::Test {
  protected:
    // Both resets run while the engine member is alive: a constructor body follows the members'
    // construction, a destructor body precedes their destruction. Without them a language loaded
    // by one test would still be current in the next.
    ShippedLanguagesTest() { VorsaLanguage::Reset(); }
    ~ShippedLanguagesTest() override { VorsaLanguage::Reset(); }

    testing_support::TempDirectory data;
    testing_support::LogCapture log;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};  // the app's own assets
};

TEST_F(ShippedLanguagesTest, EveryLanguageOfASheetHasTheSameKeysAndThoseThePanelsNeed) {
    // The order matters too: the first title decides which languages count as available.
    EXPECT_EQ(VorsaLanguage::settings().sheetTitles,
              (std::vector<std::string>{"LOGIN_PANEL", "REGISTER_PANEL", "PASSWORD_RESET_PANEL",
                                        "DELETE_USER_PANEL"}));
    const std::vector<std::string> languages = VorsaLanguage::GetLanguages();
    EXPECT_EQ(languages, (std::vector<std::string>{"EN", "ES", "FR", "PT_BR"}));

    for (const std::string& sheet : VorsaLanguage::settings().sheetTitles) {
        // An empty set means that no reference exists yet. The keys of EN, the first language,
        // fill it, and those of ES, FR and PT_BR are then compared with them.
        std::set<std::string> firstKeys;
        for (const std::string& code : languages) {
            // The name has no extension, for example "Languages/EN_LOGIN_PANEL".
            const std::string name = std::string("Languages/").append(code).append("_").append(sheet);
            SCOPED_TRACE(name);
            const auto text = world.resources().loadText(name);
            // This must stop the test, because the text is dereferenced on the next line.
            ASSERT_TRUE(text);
            const LanguageFile::Contents contents = LanguageFile::Parse(*text);
            EXPECT_EQ(contents.error, "");
            EXPECT_EQ(contents.entriesWithoutKey, 0);
            // A set makes the comparison between languages independent of the order of entries in
            // the files.
            std::set<std::string> keys;
            for (const auto& [key, value] : contents.entries) {
                keys.insert(key);
                EXPECT_FALSE(value.empty()) << key;
            }
            // at() throws for a sheet that kRequiredKeys does not list, so a new sheet title in
            // the settings needs its keys added there.
            for (const std::string& key : kRequiredKeys.at(sheet)) {
                EXPECT_TRUE(keys.contains(key)) << key;
            }
            if (firstKeys.empty()) {
                firstKeys = keys;
            } else {
                EXPECT_EQ(keys, firstKeys);
            }
        }
    }
}

TEST_F(ShippedLanguagesTest, EveryLanguageLoadsCleanlyAndAnswersThePanelsKeys) {
    for (const std::string& code : VorsaLanguage::GetLanguages()) {
        SCOPED_TRACE(code);
        // Clearing per language ties the log check at the end of the round to this language's
        // files.
        log.clear();
        ASSERT_TRUE(VorsaLanguage::SwitchLanguage(code));
        for (const auto& [sheet, keys] : kRequiredKeys) {
            for (const std::string& key : keys) {
                EXPECT_TRUE(VorsaLanguage::Has(key, sheet)) << sheet << " " << key;
            }
        }
        // A missing or malformed file of a later sheet does not make the switch fail; it just
        // leaves a line in the log. The empty log is therefore what shows that all four files of
        // the language were read without complaint.
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(ShippedLanguagesTest, TheRegistrationLabelNamesTheScreenLanguage) {
    // The four words differ, so a text left over from the language before would fail the next
    // comparison.
    const std::pair<LanguageCode, const char*> words[] = {
        {LanguageCode::ES, "Contraseña"},
        {LanguageCode::FR, "Mot de passe"},
        {LanguageCode::PT_BR, "Senha"},
        {LanguageCode::EN, "Password"},
    };
    for (const auto& [code, word] : words) {
        ASSERT_TRUE(VorsaLanguage::SwitchLanguage(code));
        EXPECT_EQ(VorsaLanguage::Get("PASSWORD", "REGISTER_PANEL"), word);
    }
}

TEST_F(ShippedLanguagesTest, EachDeviceLanguageStartsInItsShippedLanguage) {
    struct Case {
        const char* systemLanguage;
        const char* culture;
        LanguageCode expected;
    };
    // German is not shipped and ends at EN. Portuguese has no PT file and takes PT_BR. With the
    // device language "Unknown" the culture decides, and "iv" names no language, which again gives
    // EN.
    const Case cases[] = {
        {"Spanish", "es", LanguageCode::ES},    {"English", "en", LanguageCode::EN},
        {"French", "fr", LanguageCode::FR},     {"Portuguese", "pt", LanguageCode::PT_BR},
        {"German", "de", LanguageCode::EN},     {"Unknown", "es", LanguageCode::ES},
        {"Unknown", "pt", LanguageCode::PT_BR}, {"Unknown", "iv", LanguageCode::EN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.systemLanguage) + "/" + c.culture);
        // The language is chosen once, at first use. Without a reset here the second case would
        // still see the ES of the first.
        VorsaLanguage::Reset();
        world.device().systemLanguage = c.systemLanguage;
        world.device().cultureLanguage = c.culture;
        EXPECT_EQ(VorsaLanguage::CurrentLanguage(), c.expected);
    }
}

}  // namespace
}  // namespace Vorsa::Framework::Localization
