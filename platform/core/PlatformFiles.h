// The platform client's files in the persistent data directory: the file-name form of a player id,
// full paths, whole-file reads and atomic writes, and moving an unreadable file aside before an empty
// state replaces it. Used by the session cache, the game save and the catalog cache.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vorsa::Framework::Managers {

class PlatformFiles {
  public:
    // A player id as it may appear in a file name: ASCII letters, digits, "-" and "_" stay, every
    // other byte becomes %XX, so "../x" or "a/b" cannot leave the data directory.
    static std::string FileNameId(std::string_view id);
    // The persistent data directory + name (name starts with "/").
    static std::string PathOf(std::string_view name);
    // True when the file name exists in the data directory.
    static bool Exists(std::string_view name);
    // The text of a file in the data directory, or none (logged) when it cannot be read.
    static std::optional<std::string> Read(std::string_view name);
    // Replaces a file atomically; on failure the old file stays and one line is logged. An
    // unreadable file that could not be moved aside is moved first, and never written over.
    static bool Write(std::string_view name, std::string_view text);
    // Deletes a file; true when it is gone. An unreadable file that could not be moved aside is
    // moved instead, and never deleted.
    static bool Delete(std::string_view name);
    // Renames an unreadable file to name + ".unreadable" (or ".unreadable-2", "-3", ... when taken)
    // and logs where it went; when it cannot be moved, logs that once, keeps it from every write and
    // delete until a later one moves it, and returns false (engine::Storage::moveAside).
    static bool MoveAside(std::string_view name, std::string_view why);
};

}  // namespace Vorsa::Framework::Managers
