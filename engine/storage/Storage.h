// Files: the persistent data directory and whole-file text reads and writes. A write replaces the
// file atomically (temporary file, flush, rename), so a crash mid-write leaves the old file whole.
// The temporary file is "<file>.tmp<pid>-<random>", made exclusively and never through a link, so
// nobody who can write in the folder can steer the text into another file; temporaries that a
// process killed mid-write left in the data directory are removed when the storage is made.
// An unreadable file is moved aside before new state replaces it; one that cannot be moved is held:
// no write or delete touches it until a later try moves it. Failures are logged once and reported
// in the return value; nothing throws.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Storage {
  public:
    // Permissions of a file written by writeAllText unless the caller asks for others (rw-r--r--).
    static constexpr std::filesystem::perms kDefaultFilePermissions =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
        std::filesystem::perms::group_read | std::filesystem::perms::others_read;

    // Whether a read goes on through a symbolic link at the path.
    enum class Links { Follow, Refuse };

    // Uses dataDirectory (created if missing), or the user's default data folder when empty, and
    // removes the stale temporaries in it (removeStaleTemporaries).
    explicit Storage(std::filesystem::path dataDirectory = {});

    // The persistent data directory.
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    // The persistent data directory as text, without a trailing separator (paths are built as
    // persistentDataPath() + "/file").
    std::string persistentDataPath() const { return dataDirectory_.string(); }

    // The whole text of a file, or none (logged) when it is missing or cannot be read. With
    // Links::Refuse, a symbolic link at the path, or anything but a regular file, is not read.
    static std::optional<std::string> readAllText(const std::filesystem::path& path,
                                                  Links links = Links::Follow);
    // Replaces a file's text atomically; false (logged, old file untouched) on failure. The new file
    // gets the given permissions (less the process's umask); owner_read | owner_write keeps a private
    // file private even when it replaces a wider one. A held file (see moveAside) is moved aside
    // first; while that fails nothing is written and false returned.
    static bool writeAllText(const std::filesystem::path& path, std::string_view text,
                             std::filesystem::perms permissions = kDefaultFilePermissions);
    // True when a regular file exists at the path.
    static bool exists(const std::filesystem::path& path);
    // Deletes a file; true when it is gone afterwards (also when it never existed). A held file is
    // moved aside instead of deleted; while that fails it stays and false is returned.
    static bool remove(const std::filesystem::path& path);
    // Renames an unreadable file to path + ".unreadable" (or ".unreadable-2", "-3", ... when taken,
    // so an earlier copy is never replaced) and logs where it went. When it cannot be moved, logs
    // that once, holds the file against writes and deletes, and returns false; each later write or
    // delete of the path tries the move again.
    static bool moveAside(const std::filesystem::path& path, std::string_view why);
    // True while a file that could not be moved aside is held.
    static bool isHeld(const std::filesystem::path& path);
    // Renames a file, replacing any file at the destination; false (logged) on failure.
    static bool rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Renames a file like rename, without logging: 0, or the errno value of the failure.
    static int tryRename(const std::filesystem::path& from, const std::filesystem::path& to);

    // Removes from directory (not its subfolders) the temporaries that writeAllText of a process
    // that no longer runs left behind: regular files of this user named "<file>.tmp<pid>-<suffix>",
    // whose pid is not a running process. Other files, and those of a writer still running, stay.
    // Returns the number removed; one line is logged when there were any.
    static int removeStaleTemporaries(const std::filesystem::path& directory);

    // The operations a fault injector can make fail.
    enum class Operation { Write, Rename, Remove };
    // Decides, for each operation on a path, the errno value it fails with (0: it runs as usual).
    using FaultInjector = std::function<int(Operation, const std::filesystem::path&)>;
    // Makes file operations fail as a full disk or a read-only folder would, for tests that cannot
    // make the machine fail (a test run as root writes into read-only folders). Empty: none fail.
    // Safe to call while another thread writes files: an operation already under way keeps the
    // injector it started with.
    static void setFaultInjector(FaultInjector injector);

    // The user's default data folder: $XDG_DATA_HOME/sumas or ~/.local/share/sumas.
    static std::filesystem::path defaultDataDirectory();
    // The storage of the engine that exists now.
    static Storage& current();

  private:
    std::filesystem::path dataDirectory_;
};

}  // namespace engine
