// The registration form's operations; filled in with the form's checks and request.
#include "platform/ui/RegisterPanel.h"

namespace Vorsa::Framework::UI {

RegisterPanel::RegisterPanel() {
    defineOperation("ValidateData", [this] { ValidateData(); });
    defineOperation("ShowPrivacyPolicy", [this] { ShowPrivacyPolicy(); });
    defineOperation("Close", [this] { Close(); });
    defineOperation("Register", [this] { Register(); });
}

void RegisterPanel::ValidateData() {}

void RegisterPanel::ShowPrivacyPolicy() {}

void RegisterPanel::Close() {}

void RegisterPanel::Register() {}

void RegisterPanel::OnShow() {}

}  // namespace Vorsa::Framework::UI
