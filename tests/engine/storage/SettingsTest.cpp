// Settings: defaults, then the file, then the environment, then command-line assignments.
#include "engine/storage/Settings.h"
#include "engine/storage/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Settings, LaterSourcesOverrideEarlierOnes) {
    testing_support::TempDirectory dir;
    const auto file = dir.path() / "settings.json";
    // The number and the boolean are written as JSON values, not as text, and must still be
    // readable through the same settings.
    ASSERT_TRUE(
        engine::Storage::writeAllText(file, R"({"server.host":"file.example","game.id":12,"debug":true})"));
    engine::Settings settings;
    // Each key is settled by a different source: server.host by the file, app.token by the
    // environment and connection.test by the assignment.
    settings.setDefault("server.host", "default.example");
    settings.setDefault("app.token", "default-token");
    settings.setDefault("connection.test", "http://default.example/");
    ASSERT_TRUE(settings.loadFile(file));
    ::setenv("SUMAS_APP_TOKEN", "env-token", 1);
    ::setenv("SUMAS_CONNECTION_TEST", "http://env.example/", 1);
    // The name app.token is matched by SUMAS_APP_TOKEN: a prefix, capitals, and an underscore for
    // the dot. Values are copied here, so the variables can be removed straight after.
    settings.applyEnvironment();
    ::unsetenv("SUMAS_APP_TOKEN");
    ::unsetenv("SUMAS_CONNECTION_TEST");
    // Only the first equals sign separates key from value; the one in "?a=b" stays in the value.
    EXPECT_TRUE(settings.applyAssignment("connection.test=http://line.example/?a=b"));
    EXPECT_FALSE(settings.applyAssignment("no-equals"));
    // A default fills a gap and never replaces, even when it comes last.
    settings.setDefault("server.host", "ignored: already set");

    EXPECT_EQ(settings.getOr("server.host", ""), "file.example");
    EXPECT_EQ(settings.getOr("app.token", ""), "env-token");
    EXPECT_EQ(settings.getOr("connection.test", ""), "http://line.example/?a=b");
    EXPECT_EQ(settings.getInt("game.id", 0), 12);
    EXPECT_TRUE(settings.getBool("debug", false));
    // The key exists but its text is not a number, so the fallback is given.
    EXPECT_EQ(settings.getInt("server.host", -1), -1);
    EXPECT_EQ(settings.get("absent"), std::nullopt);
}

TEST(Settings, UnreadableFileIsLoggedAndChangesNothing) {
    testing_support::TempDirectory dir;
    // Valid JSON, but a list has no names to take settings from.
    ASSERT_TRUE(engine::Storage::writeAllText(dir.path() / "bad.json", "[1,2]"));
    engine::Settings settings;
    settings.set("kept", "yes");
    testing_support::LogCapture log;
    EXPECT_FALSE(settings.loadFile(dir.path() / "bad.json"));
    EXPECT_FALSE(settings.loadFile(dir.path() / "missing.json"));
    // Only "kept" is left, so the failed loads added nothing and removed nothing.
    EXPECT_EQ(settings.values().size(), 1u);
    // A missing file is logged just like a malformed one.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "cannot be read"), 2);
}

}  // namespace
