#include "platform/services/BixAppPluginBridge.h"

namespace Vorsa::Framework::Managers {

std::string BixAppPluginBridge::GetLoggedUserInfo() {
    return {};
}

void BixAppPluginBridge::SetLoggedUserInfo(const std::string& /*userInfo*/) {}

}  // namespace Vorsa::Framework::Managers
