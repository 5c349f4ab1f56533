// Whole-file reads and atomic writes in a temporary data directory.
#include "engine/storage/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::Storage;

namespace {

std::size_t filesIn(const std::filesystem::path& directory) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) {
        ++count;
    }
    return count;
}

TEST(Storage, WriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    testing_support::TempDirectory dir;
    const auto path = dir.path() / "save.db";
    ASSERT_TRUE(Storage::writeAllText(path, "a much longer first text"));
    ASSERT_TRUE(Storage::writeAllText(path, "short"));
    EXPECT_EQ(Storage::readAllText(path), "short");
    EXPECT_EQ(filesIn(dir.path()), 1u);
    const std::string binary("with\0nul and ñ", 15);
    ASSERT_TRUE(Storage::writeAllText(path, binary));
    EXPECT_EQ(Storage::readAllText(path), binary);
}

TEST(Storage, AnOwnerOnlyWriteReplacesAFileOthersCouldRead) {
    testing_support::TempDirectory dir;
    const auto path = dir.path() / "private.json";
    ASSERT_TRUE(Storage::writeAllText(path, "old"));
    std::filesystem::permissions(path, std::filesystem::perms(0644));
    constexpr auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

    ASSERT_TRUE(Storage::writeAllText(path, "new", ownerOnly));

    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, ownerOnly);
    EXPECT_EQ(Storage::readAllText(path), "new");
}

TEST(Storage, FailedWriteKeepsWhatWasThereAndIsLogged) {
    testing_support::TempDirectory dir;
    testing_support::LogCapture log;
    // Renaming over a directory fails after the temporary file was written.
    const auto occupied = dir.path() / "occupied";
    std::filesystem::create_directories(occupied / "inside");
    EXPECT_FALSE(Storage::writeAllText(occupied, "text"));
    EXPECT_TRUE(std::filesystem::is_directory(occupied / "inside"));
    EXPECT_EQ(filesIn(dir.path()), 1u);
    EXPECT_FALSE(Storage::writeAllText(dir.path() / "missing" / "file", "text"));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Cannot write"), 2);
}

TEST(Storage, ReadExistsRemoveAndRename) {
    testing_support::TempDirectory dir;
    testing_support::LogCapture log;
    const auto path = dir.path() / "cache.txt";
    EXPECT_FALSE(Storage::exists(path));
    EXPECT_EQ(Storage::readAllText(path), std::nullopt);
    EXPECT_TRUE(log.contains("Cannot read"));
    EXPECT_TRUE(Storage::remove(path));  // nothing to remove is fine
    ASSERT_TRUE(Storage::writeAllText(path, "{}"));
    EXPECT_TRUE(Storage::exists(path));
    EXPECT_FALSE(Storage::exists(dir.path()));  // a directory is not a file
    ASSERT_TRUE(Storage::rename(path, dir.path() / "cache.txt.unreadable"));
    EXPECT_FALSE(Storage::exists(path));
    EXPECT_TRUE(Storage::remove(dir.path() / "cache.txt.unreadable"));
    EXPECT_EQ(filesIn(dir.path()), 0u);
}

TEST(Storage, DataDirectoryIsCreatedAndGivenWithoutTrailingSeparator) {
    testing_support::TempDirectory dir;
    const Storage storage(dir.path() / "nested" / "data");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "nested" / "data"));
    EXPECT_EQ(storage.persistentDataPath(), (dir.path() / "nested" / "data").string());
}

}  // namespace
