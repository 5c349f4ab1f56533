// Offers the account that the platform's own app reports as signed in: the child confirms it (and
// plays with it) or denies it (and goes to the log-in screen). Each answer first tests the
// connection. Works with BixAppPluginBridge (the signed-in account), BixComunications (the
// connection test), SignInHandOver (the start of play), BixApp and the log-in panel through BixAppUI.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/core/BixApp.h"
#include "platform/ui/PanelBase.h"

#include <optional>

namespace Vorsa::Framework::UI {

class ActiveSessionPanel : public PanelBase {
  public:
    // Scene settings.
    engine::Ref<engine::ui::Text> userNameLabel;
    engine::Ref<engine::SceneObject> PanelActiveSession;
    // The log-in screen's container, activated when the account is denied.
    engine::Ref<engine::SceneObject> panelL;

    ActiveSessionPanel();

    // Locks the panel and tests the connection to go on with the offered account.
    void ConfirmUser();
    // Locks the panel and tests the connection to go on without it.
    void DenyUser();
    // The four outcomes of those tests.
    void ConfirmedUserInternetConnectionOKDelegate();
    void ConfirmedUserInternetConnectionFailedDelegate();
    void DeniedUserInternetConnectionOKDelegate();
    void DeniedUserInternetConnectionFailedDelegate();

  protected:
    void OnShow() override;
    void OnHide() override;

  private:
    void SetInteractable(bool interactable);
    // Locks the panel and tests the connection, then runs one of the two outcomes.
    void TestConnection(void (ActiveSessionPanel::*connected)(), void (ActiveSessionPanel::*offline)());
    // Hides the panel; with closeContainer, its container goes at once.
    void Finish(bool closeContainer);

    std::optional<Managers::BixApp::PlayerData> playerData;

    bool initialize{false};
    bool internetAvailable{false};
};

}  // namespace Vorsa::Framework::UI
