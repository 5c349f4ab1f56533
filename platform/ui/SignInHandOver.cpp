// Starting play once the player is chosen.
#include "platform/ui/SignInHandOver.h"

#include "platform/core/BixApp.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/TrophiesPanel.h"

namespace Vorsa::Framework::UI {

// Picks one of two starts and never both: the online branch returns even when no trophies panel is
// found, so Initialize(false) runs only when internetAvailable is false.
void SignInHandOver::Start(bool internetAvailable) {
    if (internetAvailable) {
        if (TrophiesPanel* trophies = BixAppUI::PanelOf(&BixAppUI::trophiesPanel)) {
            trophies->UploadTrohpies();
        }
        return;
    }
    if (Managers::BixApp* app = Managers::BixApp::Instance()) {
        app->Initialize(false);
    }
}

}  // namespace Vorsa::Framework::UI
