// Password recovery by security question and answer.
#include "platform/ui/PasswordResetMethod1Panel.h"

namespace Vorsa::Framework::UI {

PasswordResetMethod1Panel::PasswordResetMethod1Panel() {
    defineOperation("ValidateData", [this] { ValidateData(); });
    defineOperation("PasswordResetContinue", [this] { PasswordResetContinue(); });
}

void PasswordResetMethod1Panel::ValidateData() {}

void PasswordResetMethod1Panel::PasswordResetContinue() {}

void PasswordResetMethod1Panel::SetMethod1Question(int /*index*/) {}

}  // namespace Vorsa::Framework::UI
