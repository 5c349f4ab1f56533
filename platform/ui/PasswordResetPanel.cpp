// The first step of password recovery.
#include "platform/ui/PasswordResetPanel.h"

namespace Vorsa::Framework::UI {

PasswordResetPanel::PasswordResetPanel() {
    defineOperation("FindUser", [this] { FindUser(); });
    defineOperation("Close", [this] { Close(); });
}

void PasswordResetPanel::FindUser() {}

void PasswordResetPanel::Close() {}

void PasswordResetPanel::OnShow() {}

void PasswordResetPanel::ValidateUser(const std::string& /*s*/) {}

}  // namespace Vorsa::Framework::UI
