// The client's only way to the platform's active session (the player who last signed in, kept by
// the platform outside any one game): a read and a write of the JSON text of a LoggedUserData.
// Both go through the current PlatformAppBridge (the Android platform app class over JNI on a phone,
// a file of the platform's shared data folder on the desktop); the bridge never looks into the text.
#pragma once

#include <string>

namespace Vorsa::Framework::Managers {

class BixAppPluginBridge {
  public:
    BixAppPluginBridge() = delete;

    // The active session's text; empty when none was ever written or the platform cannot be reached.
    static std::string GetLoggedUserInfo();
    // Replaces the active session's text; a failed write logs one line and returns, callers go on.
    static void SetLoggedUserInfo(const std::string& userInfo);
};

}  // namespace Vorsa::Framework::Managers
