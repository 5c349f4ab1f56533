// The toolkit's localization table: its file, its languages and lookups.
#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"
#include "engine/toolkit/Localization.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

using engine::toolkit::Localization;

// A table is written into a temporary assets folder, a language is chosen, and texts are looked up
// through the static functions of Localization. The engine must exist first, as it is given the
// folder's path, and write() has to come before setLanguage(), which reads the file. The chosen
// language is shared state behind those static calls, so each test sets its own. The last test
// uses no fixture and checks the table found when the engine gets no assets path.
class LocalizationTest : public ::testing::Test {
  protected:
    void write(const std::string& text) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine::Storage::writeAllText(assets.path() / "Localization.txt", text));
    }

    testing_support::TempDirectory data;
    testing_support::TempDirectory assets;
    engine::Engine world{engine::EngineConfig{data.path(), assets.path(), 1}};
};

TEST_F(LocalizationTest, ASectionServesEveryLanguageItNames) {
    write(
        "# comment\n"
        "[Spanish, SpanishAndroid]\n"
        "Line1 = Resolviste {0} sumas\n"
        "Line2Alt=  ¡Sigue así!  \n"
        "\n"
        "[English]\n"
        "Line1 = You solved {0} sums\n"
        "Two = first\\nsecond \\\\ end\n"
        "Line1 = You solved {0} sums!\n");
    ASSERT_TRUE(Localization::setLanguage("SpanishAndroid"));
    EXPECT_EQ(Localization::language(), "SpanishAndroid");
    EXPECT_EQ(Localization::get("Line1"), "Resolviste {0} sumas");
    EXPECT_EQ(Localization::get("Line2Alt"), "¡Sigue así!");
    // "Two" stands only in the English section, and a lookup does not fall back to another
    // section.
    EXPECT_FALSE(Localization::has("Two"));

    ASSERT_TRUE(Localization::setLanguage("English"));
    EXPECT_EQ(Localization::get("Line1"), "You solved {0} sums!") << "a later line replaces an earlier one";
    EXPECT_EQ(Localization::get("Two"), "first\nsecond \\ end");
    EXPECT_EQ(Localization::knownLanguages(),
              (std::vector<std::string>{"Spanish", "SpanishAndroid", "English"}));
}

TEST_F(LocalizationTest, AMissingKeyReadsAsItselfAndIsLoggedOnce) {
    write("[English]\nA = a\n");
    ASSERT_TRUE(Localization::setLanguage("English"));
    // Capturing starts after the language is set, so only messages from the lookups are counted.
    testing_support::LogCapture log;
    EXPECT_EQ(Localization::get("Nope"), "Nope");
    EXPECT_EQ(Localization::get("Nope"), "Nope");
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "'Nope'"), 1);
}

TEST_F(LocalizationTest, AnUnknownLanguageOrAMissingTableLeavesNoTexts) {
    write("[English]\nA = a\nstray line\n");
    testing_support::LogCapture log;
    EXPECT_FALSE(Localization::setLanguage("Klingon"));
    // The text of A is a small a, so getting the capital back shows that the key itself was
    // returned.
    EXPECT_EQ(Localization::get("A"), "A");
    EXPECT_TRUE(log.contains("no language 'Klingon'"));
    EXPECT_TRUE(Localization::setLanguage("English"));
    // The line without an equals sign is reported by its number but does not stop the rest from
    // loading.
    EXPECT_TRUE(log.contains("line 3"));

    std::filesystem::remove(assets.path() / "Localization.txt");
    EXPECT_FALSE(Localization::setLanguage("English"));
    // The English texts loaded before are gone too: a failed load does not leave the old table in
    // use.
    EXPECT_EQ(Localization::get("A"), "A");
    EXPECT_TRUE(log.contains("is missing"));
}

TEST(LocalizationTable, TheShippedTableHasTheResultLinesInEveryCoverLanguage) {
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    for (const char* language : {"Spanish", "SpanishAndroid", "English", "EnglishAndroid"}) {
        ASSERT_TRUE(Localization::setLanguage(language)) << language;
        for (const char* key : {"Line1", "Line2", "Line2Alt"}) {
            EXPECT_TRUE(Localization::has(key)) << language << " " << key;
        }
    }
}

}  // namespace
