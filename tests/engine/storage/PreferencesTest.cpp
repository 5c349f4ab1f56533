// Stored preferences survive a restart, keep their types, and an unreadable file is moved aside
// (numbered beside earlier copies, never written over while it cannot be moved); a stray byte that is
// not UTF-8 loses nothing, and a write that failed is tried again at the next change and at quit.
#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

using engine::Preferences;
using engine::Storage;

namespace {

TEST(Preferences, ValuesSurviveARestartWithTheirTypes) {
    testing_support::TempDirectory dir;
    const Storage storage(dir.path());
    {
        // The inner scope ends this object before another reads the same folder, which stands for
        // a restart.
        Preferences preferences(storage);
        preferences.setString("Q3X_lastLanguage", "ES");
        preferences.setInt("level", -3);
        preferences.setFloat("volume", 0.75f);
        preferences.setString("gone", "x");
        // Deleted after being set, so that the reload shows the removal reached the file too.
        preferences.deleteKey("gone");
    }
    const Preferences reloaded(storage);
    EXPECT_EQ(reloaded.getString("Q3X_lastLanguage"), "ES");
    EXPECT_EQ(reloaded.getInt("level"), -3);
    EXPECT_FLOAT_EQ(reloaded.getFloat("volume"), 0.75f);
    EXPECT_FALSE(reloaded.hasKey("gone"));
    // A value read as another type gives the fallback.
    EXPECT_EQ(reloaded.getInt("Q3X_lastLanguage", 9), 9);
    // The other direction: the stored number -3 is not turned into the text "-3".
    EXPECT_EQ(reloaded.getString("level", "none"), "none");
}

TEST(Preferences, UnreadableFileIsMovedAsideAndPreferencesStartEmpty) {
    testing_support::TempDirectory dir;
    const Storage storage(dir.path());
    ASSERT_TRUE(Storage::writeAllText(dir.path() / "preferences.json", "{not json"));
    // The capture starts before the constructor runs, because that is where the file is read and
    // the error logged.
    testing_support::LogCapture log;
    Preferences preferences(storage);
    EXPECT_FALSE(preferences.hasKey("anything"));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "cannot be read"), 1);
    // The copy keeps the text unchanged, so nothing is lost even though preferences start empty.
    EXPECT_EQ(Storage::readAllText(dir.path() / "preferences.json.unreadable"), "{not json");
    preferences.setInt("fresh", 1);
    // A second object reads the folder while the first is still alive, so the change must have
    // been written at once and not at destruction.
    EXPECT_EQ(Preferences(storage).getInt("fresh"), 1);
}

// Makes the chosen file operation fail (as a read-only folder or a full disk would) while it exists.
class FailingOperation {
  public:
    // The injector is one setting for the whole process, so two of these objects must not overlap:
    // the first to end would remove the other's effect.
    explicit FailingOperation(Storage::Operation failing) {
        Storage::setFaultInjector([failing](Storage::Operation operation, const std::filesystem::path&) {
            // The result is an errno value: 0 lets the operation go ahead, and anything else makes
            // it fail with that error.
            return operation == failing ? EROFS : 0;
        });
    }
    ~FailingOperation() { Storage::setFaultInjector({}); }
    // A copy's destructor would clear the injector while the other object still needs it.
    FailingOperation(const FailingOperation&) = delete;
    FailingOperation& operator=(const FailingOperation&) = delete;
};

TEST(Preferences, AByteThatIsNotUtf8LosesNoPreference) {
    testing_support::TempDirectory dir;
    const Storage storage(dir.path());
    // The byte 0xFF occurs nowhere in valid UTF-8. The hex escape ends at the backslash that
    // follows, so it does not take in further characters.
    ASSERT_TRUE(Storage::writeAllText(dir.path() / "preferences.json",
                                      "{\"Q3X_lastLanguage\":\"ES\",\"name\":\"Ana\xFF\",\"level\":2}"));
    const Preferences preferences(storage);
    EXPECT_EQ(preferences.getString("Q3X_lastLanguage"), "ES");
    // The odd byte comes back as it was stored, neither dropped nor replaced.
    EXPECT_EQ(preferences.getString("name"), "Ana\xFF");
    EXPECT_EQ(preferences.getInt("level"), 2);
    // Without a copy beside it, the file was accepted as readable and not merely salvaged.
    EXPECT_FALSE(Storage::exists(dir.path() / "preferences.json.unreadable"));
}

struct WrongShapeCase {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    std::string name;
    std::string text;
};

class PreferencesOfTheWrongShape : public ::testing::TestWithParam<WrongShapeCase> {};

TEST_P(PreferencesOfTheWrongShape, AreMovedAsideLikeAnUnreadableFile) {
    testing_support::TempDirectory dir;
    const Storage storage(dir.path());
    ASSERT_TRUE(Storage::writeAllText(dir.path() / "preferences.json", GetParam().text));
    const Preferences preferences(storage);
    // In most of the cases the text does name "a", but a file of the wrong shape is set aside
    // whole instead of being read in part.
    EXPECT_FALSE(preferences.hasKey("a"));
    EXPECT_EQ(Storage::readAllText(dir.path() / "preferences.json.unreadable"), GetParam().text);
}

// These texts parse as JSON but are not an object of distinct names with strings or numbers that
// fit. 4294967296 is 2^32, one more than even an unsigned 32-bit integer holds. For a repeated
// name neither value is chosen.
INSTANTIATE_TEST_SUITE_P(Texts, PreferencesOfTheWrongShape,
                         ::testing::Values(WrongShapeCase{"ABool", R"({"a":true})"},
                                           WrongShapeCase{"AList", R"({"a":[1]})"},
                                           WrongShapeCase{"ANull", R"({"a":null})"},
                                           WrongShapeCase{"AnIntegerBeyond32Bits", R"({"a":4294967296})"},
                                           WrongShapeCase{"ANameTwice", R"({"a":"x","a":"y"})"},
                                           WrongShapeCase{"NotAnObject", R"(["a"])"}),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(Preferences, EachUnreadableFileIsKeptBesideTheCopiesMovedAsideBeforeIt) {
    testing_support::TempDirectory dir;
    const Storage storage(dir.path());
    for (const std::string text : {"{first", "{second", "{third"}) {
        ASSERT_TRUE(Storage::writeAllText(dir.path() / "preferences.json", text));
        // Each round acts as a new start: the constructor moves the bad file aside and the change
        // writes a good one, which the next round's bad text replaces.
        Preferences preferences(storage);
        preferences.setInt("fresh", 1);
    }
    // The first copy takes the plain name and later ones count from 2, so an earlier copy is never
    // replaced.
    EXPECT_EQ(Storage::readAllText(dir.path() / "preferences.json.unreadable"), "{first");
    EXPECT_EQ(Storage::readAllText(dir.path() / "preferences.json.unreadable-2"), "{second");
    EXPECT_EQ(Storage::readAllText(dir.path() / "preferences.json.unreadable-3"), "{third");
}

TEST(Preferences, AFileThatCannotBeMovedAsideIsNotWrittenOverUntilItCanBe) {
    testing_support::TempDirectory dir;
    const Storage storage(dir.path());
    const std::filesystem::path file = dir.path() / "preferences.json";
    ASSERT_TRUE(Storage::writeAllText(file, "{unread"));
    testing_support::LogCapture log;
    // An optional lets the object be built while renames fail and still be in use after they work
    // again.
    std::optional<Preferences> preferences;
    {
        const FailingOperation renames(Storage::Operation::Rename);
        preferences.emplace(storage);
        preferences->setString("Q3X_lastLanguage", "FR");
        preferences->setInt("level", 3);
        // Both changes are held in memory only: writing them would destroy the sole copy of the
        // unread text.
        EXPECT_EQ(Storage::readAllText(file), "{unread");
        // One message covers the constructor and both changes, so repeated failures do not fill
        // the log.
        EXPECT_EQ(log.count(engine::LogLevel::Error, "cannot be moved aside"), 1);
    }
    // This change triggers another try: the old file is moved aside first, and then everything in
    // memory is written. That is why the language set during the failure is found below.
    preferences->setInt("level", 4);
    EXPECT_EQ(Storage::readAllText(dir.path() / "preferences.json.unreadable"), "{unread");
    const Preferences reloaded(storage);
    EXPECT_EQ(reloaded.getString("Q3X_lastLanguage"), "FR");
    EXPECT_EQ(reloaded.getInt("level"), 4);
}

TEST(Preferences, AFailedWriteIsTriedAgainAtQuit) {
    testing_support::TempDirectory dir;
    {
        engine::Engine world{engine::EngineConfig{dir.path(), {}, 1}};
        {
            const FailingOperation writes(Storage::Operation::Write);
            world.preferences().setString("Q3X_lastLanguage", "PT");
        }
        // Shows that the write really failed, so the value read at the end cannot come from it.
        EXPECT_FALSE(Storage::exists(dir.path() / "preferences.json"));
        // No preference changes once writes work again, so the value found below must have been
        // written while the engine was shutting down.
        world.quit();
        world.step(0.1f);
    }
    const Storage storage(dir.path());
    EXPECT_EQ(Preferences(storage).getString("Q3X_lastLanguage"), "PT");
}

}  // namespace
