// Whole-file reads and atomic writes in a temporary data directory.
#include "engine/storage/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::Storage;

namespace {

// Counts the entries of this folder alone, subfolders included as one each, so a forgotten
// temporary file shows up as an extra one.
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
    // The second text is shorter on purpose: writing over the old bytes without cutting the file
    // would leave the first text's tail.
    ASSERT_TRUE(Storage::writeAllText(path, "short"));
    EXPECT_EQ(Storage::readAllText(path), "short");
    EXPECT_EQ(filesIn(dir.path()), 1u);
    // The length is given because a C string would end at the zero byte, after 4 characters. It is
    // 15 bytes, since the last letter takes two in UTF-8.
    const std::string binary("with\0nul and ñ", 15);
    ASSERT_TRUE(Storage::writeAllText(path, binary));
    EXPECT_EQ(Storage::readAllText(path), binary);
}

TEST(Storage, AnOwnerOnlyWriteReplacesAFileOthersCouldRead) {
    testing_support::TempDirectory dir;
    const auto path = dir.path() / "private.json";
    ASSERT_TRUE(Storage::writeAllText(path, "old"));
    // Set explicitly, so the starting mode does not depend on the umask of whoever runs the test.
    std::filesystem::permissions(path, std::filesystem::perms(0644));
    constexpr auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

    ASSERT_TRUE(Storage::writeAllText(path, "new", ownerOnly));

    // The new mode must be exactly 0600. The replacement does not inherit the old file's mode; the
    // mask leaves out the set-id and sticky bits.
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
    // Only the occupied folder is left, so the temporary file was removed after the rename failed.
    EXPECT_EQ(filesIn(dir.path()), 1u);
    // This one fails earlier: there is no folder to hold even the temporary file, and writing does
    // not create it.
    EXPECT_FALSE(Storage::writeAllText(dir.path() / "missing" / "file", "text"));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Cannot write"), 2);
}

TEST(Storage, ReadExistsRemoveAndRename) {
    testing_support::TempDirectory dir;
    testing_support::LogCapture log;
    const auto path = dir.path() / "cache.txt";
    EXPECT_FALSE(Storage::exists(path));
    // An absent file gives no value, not empty text, so callers can tell it from an empty file.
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

// In a folder others can write in, a link planted where the temporary file would go must not send
// the text into the file it points to: the temporary's name cannot be guessed, and it is made
// exclusively, never through a link.
TEST(Storage, AWriteNeverGoesThroughALinkPlantedAtATemporaryName) {
    testing_support::TempDirectory dir;
    const auto path = dir.path() / "activeSession.json";
    const auto victim = dir.path() / "victim";
    ASSERT_TRUE(Storage::writeAllText(victim, "untouched"));
    // Every name a writer numbering its temporaries from 0 would take in this process for a while.
    for (int n = 0; n < 4096; ++n) {
        // A writer using one of these names without exclusive creation would follow the link and
        // overwrite the victim.
        std::filesystem::create_symlink(
            victim,
            dir.path() / ("activeSession.json.tmp" + std::to_string(::getpid()) + "-" + std::to_string(n)));
    }

    ASSERT_TRUE(Storage::writeAllText(path, "the session"));

    EXPECT_EQ(Storage::readAllText(victim), "untouched");
    // The result is a file of its own: had a planted link been renamed into place, this would be a
    // link.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(Storage::readAllText(path), "the session");
}

TEST(Storage, AReadThatRefusesLinksReadsNoLinkAndNoFolder) {
    testing_support::TempDirectory dir;
    testing_support::LogCapture log;
    const auto target = dir.path() / "target";
    ASSERT_TRUE(Storage::writeAllText(target, "text"));
    std::filesystem::create_symlink(target, dir.path() / "link");

    // By default a link is followed; refusing has to be asked for.
    EXPECT_EQ(Storage::readAllText(dir.path() / "link"), "text");
    EXPECT_EQ(Storage::readAllText(dir.path() / "link", Storage::Links::Refuse), std::nullopt);
    // Opening a folder for reading can succeed on POSIX, so it has to be turned down as not being
    // a file.
    EXPECT_EQ(Storage::readAllText(dir.path(), Storage::Links::Refuse), std::nullopt);
    EXPECT_EQ(Storage::readAllText(target, Storage::Links::Refuse), "text");
    // Exactly the two refused reads are logged, and as warnings.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "Cannot read"), 2);
}

// The pid of a process that has ended (and been waited for), so no process runs under it now.
pid_t endedProcess() {
    const pid_t child = ::fork();
    // The child leaves through _exit, which skips exit handlers and does not flush buffers
    // inherited from the test process a second time.
    if (child == 0) {
        ::_exit(0);
    }
    // Until it is waited for, an ended child remains as a zombie and its pid still counts as in
    // use.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(Storage, TemporariesOfAnEndedWriterAreRemovedWhenTheStorageIsMadeAndNothingElse) {
    testing_support::TempDirectory dir;
    testing_support::LogCapture log;
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(::getpid());
    // The names removed are those of the form name.tmp, pid, dash, suffix, where the suffix may be
    // a counter or hexadecimal digits.
    const std::vector<std::string> stale{"sessionsCache_42.db.tmp" + ended + "-0",
                                         "gameSave_0.db.tmp" + ended + "-17",
                                         "cache.txt.tmp" + ended + "-0123456789abcdef"};
    // Each name misses the pattern in one respect: no temporary part, a living writer, no pid, no
    // suffix, a suffix that is not hexadecimal, nothing before "tmp", or an empty suffix.
    const std::vector<std::string> kept{
        "sessionsCache_42.db",
        "gameSave_0.db.tmp" + running + "-3",  // a write of a writer still running
        "notes.tmp",
        "report.tmp" + ended,
        "photo.tmp" + ended + "-backup",
        "tmp" + ended + "-0",
        "draft.tmp" + ended + "-",
    };
    for (const auto& name : stale) {
        // The stream is a temporary object, so the file is closed, and its text written, by the
        // end of the statement.
        std::ofstream(dir.path() / name) << "half a write";
    }
    for (const auto& name : kept) {
        std::ofstream(dir.path() / name) << "kept";
    }
    // The name matches but it is a folder, and the file below matches but lies one level down;
    // both must stay.
    std::filesystem::create_directory(dir.path() / ("folder.tmp" + ended + "-1"));
    std::filesystem::create_directory(dir.path() / "sub");
    std::ofstream(dir.path() / "sub" / ("inner.db.tmp" + ended + "-1")) << "kept";

    // The removal happens in the constructor, so the checks can follow at once.
    const Storage storage(dir.path());

    for (const auto& name : stale) {
        EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
    }
    for (const auto& name : kept) {
        EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / ("folder.tmp" + ended + "-1")));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "sub" / ("inner.db.tmp" + ended + "-1")));
    // One message gives the total, which also shows that nothing beyond the three was counted.
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Removed 3 temporary files"), 1);
}

TEST(Storage, DataDirectoryIsCreatedAndGivenWithoutTrailingSeparator) {
    testing_support::TempDirectory dir;
    // Neither level exists yet, so the constructor has to create both.
    const Storage storage(dir.path() / "nested" / "data");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "nested" / "data"));
    // The path comes without a final slash, so code that appends to this string has to add its own
    // separator.
    EXPECT_EQ(storage.persistentDataPath(), (dir.path() / "nested" / "data").string());
}

}  // namespace
