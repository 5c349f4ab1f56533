// A platform app bridge for tests of its callers: an installed-apps list chosen by the test, a
// record of launches, and an active session kept in memory.
#pragma once

#include "platform/services/PlatformAppBridge.h"

#include <optional>
#include <string>
#include <vector>

namespace platform_testing {

class FakePlatformAppBridge : public Vorsa::Framework::Managers::PlatformAppBridge {
  public:
    struct App {
        InstalledApp facts;
        std::optional<std::string> icon;  // none: reading the icon fails
    };

    std::vector<App> installed;
    std::string ownPackage{"com.x.mx.vorsa.sumas"};
    std::optional<std::string> session{std::string()};  // none: unreachable
    // Packages launched, in order; the answer Launch gives.
    std::vector<std::string> launched;
    LaunchResult launchResult{LaunchResult::Started};
    int lookThroughs{0};

    void install(std::string label, std::string packageName, std::optional<std::string> icon,
                 bool system = false) {
        installed.push_back({{std::move(label), std::move(packageName), system}, std::move(icon)});
    }

    std::optional<std::string> ReadActiveSession() override { return session; }
    bool WriteActiveSession(const std::string& text) override {
        if (!session) {
            return false;
        }
        session = text;
        return true;
    }
    std::optional<std::string> OwnPackageName() override { return ownPackage; }
    bool ForEachInstalledApp(const AppVisitor& visit) override {
        ++lookThroughs;
        for (const App& app : installed) {
            visit(app.facts, [&app](std::string& error) -> std::optional<std::string> {
                if (!app.icon) {
                    error = "no icon";
                }
                return app.icon;
            });
        }
        return true;
    }
    LaunchResult Launch(const std::string& packageName, std::string& error) override {
        launched.push_back(packageName);
        if (launchResult == LaunchResult::Failed) {
            error = "java.lang.SecurityException: refused";
        }
        return launchResult;
    }
};

}  // namespace platform_testing
