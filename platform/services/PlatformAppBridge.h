// The calls the client makes into the platform's own app components, outside any one game: the
// active session (read and write of one text) and the sibling apps installed on the device (look
// through them, launch one). JniPlatformAppBridge makes them on Android through JNI;
// DesktopPlatformAppBridge keeps the active session in the platform's shared data folder and finds
// no sibling apps. BixAppPluginBridge and PluginWrapper reach the current bridge through Current().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorsa::Framework::Managers {

class PlatformAppBridge {
  public:
    // One installed app as the system lists it.
    struct InstalledApp {
        std::string label;        // the name the system shows for it
        std::string packageName;  // its package name
        bool system{false};       // true for an app of the system itself
    };
    // Reads the icon of the app being visited: its encoded picture bytes, or none with the reason
    // in error. Valid only during the visit.
    using IconReader = std::function<std::optional<std::string>(std::string& error)>;
    // Called once per installed app that could be read.
    using AppVisitor = std::function<void(const InstalledApp& app, const IconReader& readIcon)>;

    // How a launch ended.
    enum class LaunchResult { Started, NoLaunchIntent, Failed };

    virtual ~PlatformAppBridge() = default;

    // The active session's text; "" when none was written; none (one log line) when the platform
    // cannot be reached.
    virtual std::optional<std::string> ReadActiveSession() = 0;
    // Replaces the active session's text; false (one log line) when it could not be written.
    virtual bool WriteActiveSession(const std::string& text) = 0;

    // The running app's own package name; none (logged) when it cannot be read.
    virtual std::optional<std::string> OwnPackageName() = 0;
    // Visits the installed apps in the system's order. An app whose label or package name cannot be
    // read is logged as an error and skipped; false (logged) when the list itself cannot be had.
    virtual bool ForEachInstalledApp(const AppVisitor& visit) = 0;
    // Starts the launch intent of a package; on Failed, error tells why.
    virtual LaunchResult Launch(const std::string& packageName, std::string& error) = 0;

    // The bridge in use: the one installed last, else the system's own (JNI on Android, the
    // desktop file elsewhere), made on first use.
    static PlatformAppBridge& Current();
    // Installs a bridge (none: back to the system's own); returns the one it replaces.
    static std::shared_ptr<PlatformAppBridge> SetCurrent(std::shared_ptr<PlatformAppBridge> bridge);

  protected:
    PlatformAppBridge() = default;
};

}  // namespace Vorsa::Framework::Managers
