// The new password of a recovered account.
#include "platform/ui/PasswordResetNewPasswordPanel.h"

namespace Vorsa::Framework::UI {

PasswordResetNewPasswordPanel::PasswordResetNewPasswordPanel() {
    defineOperation("PasswordReset", [this] { PasswordReset(); });
}

void PasswordResetNewPasswordPanel::PasswordReset() {}

void PasswordResetNewPasswordPanel::OnShow() {}

}  // namespace Vorsa::Framework::UI
