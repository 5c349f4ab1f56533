#include "platform/services/DesktopPlatformAppBridge.h"

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "platform/core/PlatformSettings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Vorsa::Framework::Managers {

namespace {

// The folder's name under the user's data home.
constexpr const char* kPlatformFolder = "bixapp";

std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

// Makes the shared folder when it is missing: its parents as usual, the folder itself for the owner
// only. A folder that exists keeps the permissions it has.
bool EnsureFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code code;
    if (std::filesystem::is_directory(folder, code)) {
        return true;
    }
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path(), code);
        if (code) {
            error = code.message();
            return false;
        }
    }
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// Why the shared folder may not hold a player's session, or none when it may: it must be a folder
// of this user that no other user can write in, or another user could plant or swap the file.
std::optional<std::string> UnsafeFolder(const std::filesystem::path& folder) {
    struct stat facts {};
    if (::stat(folder.c_str(), &facts) != 0) {
        return std::string(std::strerror(errno));
    }
    if (!S_ISDIR(facts.st_mode)) {
        return std::string("it is not a folder");
    }
    if (facts.st_uid != ::geteuid()) {
        return std::string("it belongs to another user");
    }
    if ((facts.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return std::string("other users can write in it");
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> DesktopPlatformAppBridge::SharedDataDirectory() {
    const std::string configured = PlatformSettings::Get(PlatformSettings::kSharedDataDir, "");
    if (!configured.empty()) {
        return std::filesystem::path(configured);
    }
    if (std::optional<std::filesystem::path> dataHome = FromEnvironment("XDG_DATA_HOME")) {
        return *dataHome / kPlatformFolder;
    }
    if (std::optional<std::filesystem::path> home = FromEnvironment("HOME")) {
        return *home / ".local" / "share" / kPlatformFolder;
    }
    return std::nullopt;
}

std::optional<std::string> DesktopPlatformAppBridge::ReadActiveSession() {
    const std::optional<std::filesystem::path> folder = SharedDataDirectory();
    if (!folder) {
        engine::Log::error("Active session: no shared data folder (set platform.sharedDataDir or HOME)");
        return std::nullopt;
    }
    std::error_code code;
    if (!std::filesystem::exists(*folder, code)) {
        return std::string();
    }
    if (const std::optional<std::string> unsafe = UnsafeFolder(*folder)) {
        engine::Log::error("Active session not read: the shared folder '" + folder->string() +
                           "' is refused: " + *unsafe);
        return std::nullopt;
    }
    const std::filesystem::path file = *folder / kActiveSessionFile;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, code))) {
        return std::string();
    }
    // A link there is not followed: the session is a file of the folder's own.
    return engine::Storage::readAllText(file, engine::Storage::Links::Refuse);
}

bool DesktopPlatformAppBridge::WriteActiveSession(const std::string& text) {
    const std::optional<std::filesystem::path> folder = SharedDataDirectory();
    if (!folder) {
        engine::Log::error(
            "Active session not written: no shared data folder (set platform.sharedDataDir or HOME)");
        return false;
    }
    std::string error;
    if (!EnsureFolder(*folder, error)) {
        engine::Log::error("Active session not written: cannot make '" + folder->string() + "': " + error);
        return false;
    }
    if (const std::optional<std::string> unsafe = UnsafeFolder(*folder)) {
        engine::Log::error("Active session not written: the shared folder '" + folder->string() +
                           "' is refused: " + *unsafe);
        return false;
    }
    constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    return engine::Storage::writeAllText(*folder / kActiveSessionFile, text, kOwnerOnly);
}

std::optional<std::string> DesktopPlatformAppBridge::OwnPackageName() {
    return std::string();
}

bool DesktopPlatformAppBridge::ForEachInstalledApp(const AppVisitor& /*visit*/) {
    return true;
}

PlatformAppBridge::LaunchResult DesktopPlatformAppBridge::Launch(const std::string& /*packageName*/,
                                                                 std::string& /*error*/) {
    return LaunchResult::NoLaunchIntent;
}

}  // namespace Vorsa::Framework::Managers
