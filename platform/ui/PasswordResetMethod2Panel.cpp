// Password recovery by three answer lists.
#include "platform/ui/PasswordResetMethod2Panel.h"

namespace Vorsa::Framework::UI {

PasswordResetMethod2Panel::PasswordResetMethod2Panel() {
    defineOperation("ValidateUserData", [this] { ValidateUserData(); });
    defineOperation("PasswordResetContinue", [this] { PasswordResetContinue(); });
}

void PasswordResetMethod2Panel::ValidateUserData() {}

void PasswordResetMethod2Panel::PasswordResetContinue() {}

void PasswordResetMethod2Panel::OnShow() {}

}  // namespace Vorsa::Framework::UI
