// The platform client's UI root: the references to every panel, the parental gate, the splash, the
// background dimmer and the access icon (the busy indicator of background exchanges with the web
// service), and the UI input dispatcher that lets the panels receive touches. The platform manager and the
// panels reach one another only through this root.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDispatcher.h"
#include "framework/utils/VorsaMonoSingleton.h"
#include "platform/ui/ActiveSessionPanel.h"
#include "platform/ui/AlertPanel.h"
#include "platform/ui/BixAppSplash.h"
#include "platform/ui/GameRecommendationsPanel.h"
#include "platform/ui/LoginPanel.h"
#include "platform/ui/ParentalGate.h"
#include "platform/ui/PasswordResetPanel.h"
#include "platform/ui/RegisterPanel.h"
#include "platform/ui/TermsAndPrivacyPanel.h"
#include "platform/ui/TrophiesPanel.h"
#include "platform/ui/UserDeletePanel.h"
#include "platform/ui/VersionUpdatePanel.h"

namespace Vorsa::Framework::Managers {
class GameRecommendationsReceived;
class PluginWrapper;
}  // namespace Vorsa::Framework::Managers

namespace Vorsa::Framework::UI {

class BixAppUI : public Utils::VorsaMonoSingleton<BixAppUI> {
  public:
    // Degrees per second of the access icon's spin.
    static constexpr float kAccessIconSpinDegreesPerSecond = 100.0f;
    // Seconds a result message of the alert panel stays readable.
    static constexpr float ALERT_PANEL_READING_DELAY = 2.0f;
    // The dimmer's alpha while it is on, and the seconds of its fade.
    static constexpr float kDimmerAlpha = 0.75f;
    static constexpr float kDimmerFadeSeconds = 0.5f;

    // Scene settings.
    // When false, Init makes no UI input dispatcher (the game's scenes must bring their own).
    bool activeEventSystem{true};
    engine::Ref<ActiveSessionPanel> activeSessionPanel;
    engine::Ref<LoginPanel> loginPanel;
    engine::Ref<RegisterPanel> registerPanel;
    engine::Ref<TermsAndPrivacyPanel> privacyPolicyPanel;
    engine::Ref<PasswordResetPanel> resetPasswordPanel;
    engine::Ref<UserDeletePanel> deleteUserPanel;
    engine::Ref<Managers::GameRecommendationsReceived> gameRecommendationsReceived;
    engine::Ref<GameRecommendationsPanel> gameRecommendationsPanel;
    engine::Ref<VersionUpdatePanel> versionUpdatePanel;
    engine::Ref<TrophiesPanel> trophiesPanel;
    engine::Ref<AlertPanel> alertPanel;
    // The question that stands before every grown-up action (ParentalGate::Guard).
    engine::Ref<ParentalGate> parentalGate;
    engine::Ref<BixAppSplash> splashScreen;
    engine::Ref<engine::ui::Image> backdroundDimmer;
    // The busy indicator (none: showing and hiding it does nothing).
    engine::Ref<engine::SceneObject> accessIcon;

    // Names its operations for controls of the scenes and the automation session.
    BixAppUI();

    // Hides the access icon and makes sure the scenes have a UI input dispatcher.
    void Init() override;
    // Shows or hides the access icon's object.
    void SetAccessIconEnabled(bool isEnabled);
    // Fades the background dimmer in to 0.75 alpha in half a second.
    void EnableBackgroundDimmer();
    // Fades the background dimmer out in half a second, then hides it.
    void DisableBackgroundDimmer();
    // The UI input dispatcher that Init found or made, or none.
    engine::ui::InputDispatcher* EventSystem() const { return _eventSystem.get(); }

    // The panel in a field of the UI root (found, or made on first use); none once the app quits.
    template <class T>
    static T* PanelOf(engine::Ref<T> BixAppUI::*field) {
        BixAppUI* root = Instance();
        return root ? (root->*field).get() : nullptr;
    }
    // Shows or hides the access icon of the UI root (found, or made on first use); nothing once the
    // app quits.
    static void SetAccessIconOfRoot(bool isEnabled);

  protected:
    // Spins the access icon, shown or not.
    void onUpdate() override;

  private:
    engine::Task FadeBackgroundDimmer(float a0, float a1, float d);

    engine::Ref<engine::ui::InputDispatcher> _eventSystem;
};

}  // namespace Vorsa::Framework::UI
