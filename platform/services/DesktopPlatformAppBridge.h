// The platform's app components off Android. The active session is kept in "activeSession.json" of
// the platform's own data folder, which every game of the platform on this account shares (not a
// game's data folder): the setting "platform.sharedDataDir", else $XDG_DATA_HOME/bixapp, else
// ~/.local/share/bixapp. The file holds a player record, so it and its folder are the owner's only:
// a folder of another user, or one that other users can write in, is refused (one log line), and a
// link at the file's name is never read through.
// No sibling apps are installed here: the look-through finds none and nothing is launched.
#pragma once

#include "platform/services/PlatformAppBridge.h"

#include <filesystem>
#include <optional>

namespace Vorsa::Framework::Managers {

class DesktopPlatformAppBridge : public PlatformAppBridge {
  public:
    // Name of the active session's file in the shared folder.
    static constexpr const char* kActiveSessionFile = "activeSession.json";

    // The platform's shared data folder now; none when neither the setting nor a home folder is known.
    static std::optional<std::filesystem::path> SharedDataDirectory();

    std::optional<std::string> ReadActiveSession() override;
    bool WriteActiveSession(const std::string& text) override;
    std::optional<std::string> OwnPackageName() override;
    bool ForEachInstalledApp(const AppVisitor& visit) override;
    LaunchResult Launch(const std::string& packageName, std::string& error) override;
};

}  // namespace Vorsa::Framework::Managers
