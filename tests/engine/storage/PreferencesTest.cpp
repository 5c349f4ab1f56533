// Stored preferences survive a restart, keep their types, and an unreadable file is moved aside.
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

using engine::Preferences;
using engine::Storage;

namespace {

TEST(Preferences, ValuesSurviveARestartWithTheirTypes) {
    testing_support::TempDirectory dir;
    const Storage storage(dir.path());
    {
        Preferences preferences(storage);
        preferences.setString("Q3X_lastLanguage", "ES");
        preferences.setInt("level", -3);
        preferences.setFloat("volume", 0.75f);
        preferences.setString("gone", "x");
        preferences.deleteKey("gone");
    }
    const Preferences reloaded(storage);
    EXPECT_EQ(reloaded.getString("Q3X_lastLanguage"), "ES");
    EXPECT_EQ(reloaded.getInt("level"), -3);
    EXPECT_FLOAT_EQ(reloaded.getFloat("volume"), 0.75f);
    EXPECT_FALSE(reloaded.hasKey("gone"));
    // A value read as another type gives the fallback.
    EXPECT_EQ(reloaded.getInt("Q3X_lastLanguage", 9), 9);
    EXPECT_EQ(reloaded.getString("level", "none"), "none");
}

TEST(Preferences, UnreadableFileIsMovedAsideAndPreferencesStartEmpty) {
    testing_support::TempDirectory dir;
    const Storage storage(dir.path());
    ASSERT_TRUE(Storage::writeAllText(dir.path() / "preferences.json", "{not json"));
    testing_support::LogCapture log;
    Preferences preferences(storage);
    EXPECT_FALSE(preferences.hasKey("anything"));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "cannot be read"), 1);
    EXPECT_EQ(Storage::readAllText(dir.path() / "preferences.json.unreadable"), "{not json");
    preferences.setInt("fresh", 1);
    EXPECT_EQ(Preferences(storage).getInt("fresh"), 1);
}

}  // namespace
