#include "platform/services/BixAppPluginBridge.h"

#include "platform/services/PlatformAppBridge.h"

namespace Vorsa::Framework::Managers {

std::string BixAppPluginBridge::GetLoggedUserInfo() {
    // An unreachable platform reads as no active session; the bridge has logged why.
    return PlatformAppBridge::Current().ReadActiveSession().value_or(std::string());
}

void BixAppPluginBridge::SetLoggedUserInfo(const std::string& userInfo) {
    // A failed write has been logged by the bridge; the log-in goes on without an active session.
    PlatformAppBridge::Current().WriteActiveSession(userInfo);
}

}  // namespace Vorsa::Framework::Managers
