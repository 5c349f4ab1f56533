// Files: the persistent data directory and whole-file text reads and writes. A write replaces the
// file atomically (temporary file, flush, rename), so a crash mid-write leaves the old file whole.
// Failures are logged once and reported in the return value; nothing throws.
#pragma once

#include <filesystem>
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

    // Uses dataDirectory (created if missing), or the user's default data folder when empty.
    explicit Storage(std::filesystem::path dataDirectory = {});

    // The persistent data directory.
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    // The persistent data directory as text, without a trailing separator (paths are built as
    // persistentDataPath() + "/file").
    std::string persistentDataPath() const { return dataDirectory_.string(); }

    // The whole text of a file, or none (logged) when it is missing or cannot be read.
    static std::optional<std::string> readAllText(const std::filesystem::path& path);
    // Replaces a file's text atomically; false (logged, old file untouched) on failure. The new file
    // gets the given permissions (less the process's umask); owner_read | owner_write keeps a private
    // file private even when it replaces a wider one.
    static bool writeAllText(const std::filesystem::path& path, std::string_view text,
                             std::filesystem::perms permissions = kDefaultFilePermissions);
    // True when a regular file exists at the path.
    static bool exists(const std::filesystem::path& path);
    // Deletes a file; true when it is gone afterwards (also when it never existed).
    static bool remove(const std::filesystem::path& path);
    // Renames a file, replacing any file at the destination; false (logged) on failure.
    static bool rename(const std::filesystem::path& from, const std::filesystem::path& to);

    // The user's default data folder: $XDG_DATA_HOME/sumas or ~/.local/share/sumas.
    static std::filesystem::path defaultDataDirectory();
    // The storage of the engine that exists now.
    static Storage& current();

  private:
    std::filesystem::path dataDirectory_;
};

}  // namespace engine
