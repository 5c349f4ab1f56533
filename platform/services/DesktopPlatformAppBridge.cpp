#include "platform/services/DesktopPlatformAppBridge.h"

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "platform/core/PlatformSettings.h"

#include <sys/stat.h>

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
    const std::filesystem::path file = *folder / kActiveSessionFile;
    if (!engine::Storage::exists(file)) {
        return std::string();
    }
    return engine::Storage::readAllText(file);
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
