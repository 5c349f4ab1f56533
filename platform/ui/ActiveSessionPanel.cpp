// The offered account's confirmation and the four outcomes of its connection test.
#include "platform/ui/ActiveSessionPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixComunications.h"
#include "platform/services/BixAppPluginBridge.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/PanelControls.h"
#include "platform/ui/SignInHandOver.h"

namespace Vorsa::Framework::UI {
// Carries the player from an offered account to the next screen. Showing the panel reads the
// account into playerData; either answer then runs a connection test, whose outcome records its
// result in initialize and internetAvailable and ends in Finish. The hide that Finish starts leads
// to OnHide, which picks the next step from those two flags alone, so an outcome has to set both
// before it calls Finish.
ActiveSessionPanel::ActiveSessionPanel() {
    defineOperation("ConfirmUser", [this] { ConfirmUser(); });
    defineOperation("DenyUser", [this] { DenyUser(); });
}

void ActiveSessionPanel::ConfirmUser() {
    TestConnection(&ActiveSessionPanel::ConfirmedUserInternetConnectionOKDelegate,
                   &ActiveSessionPanel::ConfirmedUserInternetConnectionFailedDelegate);
}

void ActiveSessionPanel::DenyUser() {
    TestConnection(&ActiveSessionPanel::DeniedUserInternetConnectionOKDelegate,
                   &ActiveSessionPanel::DeniedUserInternetConnectionFailedDelegate);
}

// The two member pointers are wrapped into plain callbacks, of which the connection test gets one
// for success and one for failure.
void ActiveSessionPanel::TestConnection(void (ActiveSessionPanel::*connected)(),
                                        void (ActiveSessionPanel::*offline)()) {
    // Locked before the test starts, so that a second answer cannot start another test while this
    // one runs; OnShow unlocks the panel again.
    SetInteractable(false);
    const engine::Ref<ActiveSessionPanel> self = ref<ActiveSessionPanel>();
    auto outcome = [self](void (ActiveSessionPanel::*operation)()) {
        return [self, operation] {
            // The test may end after the panel is gone; the reference then yields null and the
            // outcome is dropped.
            if (ActiveSessionPanel* panel = self.get()) {
                (panel->*operation)();
            }
        };
    };
    if (Managers::BixApp* app = Managers::BixApp::Instance()) {
        app->startTask(
            Managers::BixComunications::CheckInternetConnection(outcome(connected), outcome(offline)));
    }
}

void ActiveSessionPanel::ConfirmedUserInternetConnectionOKDelegate() {
    Managers::BixApp::SetPlayerData(playerData);
    Managers::BixApp::internetAvailable = true;
    initialize = true;
    internetAvailable = true;
    Finish(true);
}

void ActiveSessionPanel::ConfirmedUserInternetConnectionFailedDelegate() {
    Managers::BixApp::SetPlayerData(playerData);
    Managers::BixApp::internetAvailable = false;
    initialize = true;
    internetAvailable = false;
    Finish(true);
}

void ActiveSessionPanel::DeniedUserInternetConnectionOKDelegate() {
    Managers::BixApp::internetAvailable = true;
    // The only outcome that clears initialize: with a connection, a denied account leads to the
    // log-in screen.
    initialize = false;
    internetAvailable = true;
    // The container is left active here because OnHide deactivates it just before it opens the
    // log-in panel.
    Finish(false);
}

void ActiveSessionPanel::DeniedUserInternetConnectionFailedDelegate() {
    Managers::BixApp::internetAvailable = false;
    // Without a connection no log-in is offered, so the denial goes on like an offline
    // confirmation, except that SetPlayerData is not called.
    initialize = true;
    internetAvailable = false;
    Finish(true);
}

void ActiveSessionPanel::Finish(bool closeContainer) {
    Hide();
    if (closeContainer) {
        SetActive(PanelActiveSession, false);
    }
}

void ActiveSessionPanel::OnShow() {
    const std::string signedIn = Managers::BixAppPluginBridge::GetLoggedUserInfo();
    if (!signedIn.empty()) {
        const std::optional<Managers::BixApp::LoggedUserData> account =
            Utils::VorsaSerialization::FromJson<Managers::BixApp::LoggedUserData>(signedIn).record();
        // A player without an id (a number where the text belongs, say) names nobody.
        if (account && Managers::BixApp::IsPlayer(account->playerData)) {
            playerData = account->playerData;
            if (engine::ui::Text* label = userNameLabel.get()) {
                label->setText(playerData->username);
            }
        } else {
            // An account text that does not read as a record offers nobody: confirming it goes on
            // with the default player.
            engine::Log::warning("ActiveSessionPanel: the signed-in account cannot be read");
            playerData.reset();
            if (engine::ui::Text* label = userNameLabel.get()) {
                label->setText("");
            }
        }
    }
    SetInteractable(true);
    SetActive(PanelActiveSession, true);
}

void ActiveSessionPanel::OnHide() {
    if (initialize) {
        SignInHandOver::Start(internetAvailable);
        return;
    }
    if (internetAvailable) {
        SetActive(PanelActiveSession, false);
        if (LoginPanel* login = BixAppUI::PanelOf(&BixAppUI::loginPanel)) {
            login->Show(0.0f);
        }
        SetActive(panelL, true);
    }
}

void ActiveSessionPanel::SetInteractable(bool interactable) {
    if (auto* group = object().getComponent<engine::ui::CanvasGroup>()) {
        group->setInteractable(interactable);
    }
}

}  // namespace Vorsa::Framework::UI
