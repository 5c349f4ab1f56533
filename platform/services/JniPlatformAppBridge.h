// The platform's app components on Android, reached through JNI: the platform app class (its
// constructor without arguments, getActiveSessionInfo and setActiveSessionInfo) for the active
// session, and the activity, its package manager and the icons plugin class for the sibling apps.
// Classes are loaded through the activity's class loader (app classes are not visible to FindClass
// on a native thread), or with FindClass when there is no activity. Every local reference is
// released before a call returns, and every Java exception is cleared and logged as one line.
#pragma once

#include "platform/core/PlatformSettings.h"
#include "platform/services/PlatformAppBridge.h"

#include <jni.h>

#include <string>

namespace Vorsa::Framework::Managers {

class JniPlatformAppBridge : public PlatformAppBridge {
  public:
    // Fully qualified (dotted) names of the platform's Java classes.
    struct ClassNames {
        std::string platformApp{PlatformSettings::kAndroidAppClassDefault};
        std::string iconsPlugin{PlatformSettings::kAndroidIconsPluginClassDefault};

        // The names the platform settings give ("platform.androidAppClass",
        // "platform.androidIconsPluginClass"), else the defaults above.
        static ClassNames FromSettings();
    };

    // Calls into vm on the calling thread, which the host has attached; activity (may be null) is
    // the app's current activity, held as a global reference until the bridge goes. The class
    // names come from the platform settings.
    JniPlatformAppBridge(JavaVM* vm, jobject activity);
    // The same with other class names (a build for another platform component, or a test).
    JniPlatformAppBridge(JavaVM* vm, jobject activity, ClassNames names);
    ~JniPlatformAppBridge() override;
    JniPlatformAppBridge(const JniPlatformAppBridge&) = delete;
    JniPlatformAppBridge& operator=(const JniPlatformAppBridge&) = delete;

    std::optional<std::string> ReadActiveSession() override;
    bool WriteActiveSession(const std::string& text) override;
    std::optional<std::string> OwnPackageName() override;
    bool ForEachInstalledApp(const AppVisitor& visit) override;
    LaunchResult Launch(const std::string& packageName, std::string& error) override;

  private:
    // The calling thread's JNI environment; nullptr (logged with what) when there is none.
    JNIEnv* Env(const char* what) const;

    JavaVM* vm_{nullptr};
    jobject activity_{nullptr};
    ClassNames names_;
};

}  // namespace Vorsa::Framework::Managers
