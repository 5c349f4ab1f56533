// The resource loader finds names with or without their extension and refuses names that leave
// the assets folder.
#include "engine/storage/Resources.h"
#include "engine/storage/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

TEST(Resources, LoadsTextByNameWithOrWithoutExtension) {
    testing_support::TempDirectory dir;
    std::filesystem::create_directories(dir.path() / "Languages");
    ASSERT_TRUE(engine::Storage::writeAllText(dir.path() / "Languages" / "ES_LOGIN_PANEL.xml", "<xml/>"));
    ASSERT_TRUE(
        engine::Storage::writeAllText(dir.path() / "Languages" / "VorsaLocalizationSettings.txt", "ES"));
    const engine::Resources resources(dir.path());
    EXPECT_EQ(resources.loadText("Languages/ES_LOGIN_PANEL"), "<xml/>");
    EXPECT_EQ(resources.loadText("Languages/ES_LOGIN_PANEL.xml"), "<xml/>");
    EXPECT_EQ(resources.loadText("Languages/VorsaLocalizationSettings"), "ES");
}

TEST(Resources, MissingAndEscapingNamesGiveNothingAndAreLogged) {
    testing_support::TempDirectory dir;
    ASSERT_TRUE(engine::Storage::writeAllText(dir.path() / "secret.txt", "no"));
    std::filesystem::create_directories(dir.path() / "assets");
    const engine::Resources resources(dir.path() / "assets");
    testing_support::LogCapture log;
    for (const char* name : {"../secret", "/etc/passwd", "a/../../secret", "", "Languages/Nothing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(resources.loadText(name), std::nullopt);
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error, "is refused"), 4);
}

}  // namespace
