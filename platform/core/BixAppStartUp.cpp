// The platform manager's start-up sequence: the version label, a short wait and the splash, the
// connection test, the version check, then the active-session panel, the log-in panel or the
// offline start. Every wait ends: the splash ends itself, and the connection tests and the version
// check with the request time limit.
#include "platform/core/BixApp.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "platform/core/BixComunications.h"
#include "platform/core/BixDebug.h"
#include "platform/services/BixAppPluginBridge.h"
#include "platform/ui/ActiveSessionPanel.h"
#include "platform/ui/BixAppSplash.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/LoginPanel.h"

namespace Vorsa::Framework::Managers {
namespace {

// Seconds the start-up waits before it looks at the splash.
constexpr float kSplashLookDelay = 0.25f;

// A callback that runs an operation of the manager while it exists.
Delegates::SimpleDelegate<> OnManager(const engine::Ref<BixApp>& manager, void (BixApp::*operation)()) {
    return [manager, operation] {
        if (BixApp* app = manager.get()) {
            (app->*operation)();
        }
    };
}

// The UI root, found or made on first use; none once the app quits.
UI::BixAppUI* Root() {
    return UI::BixAppUI::Instance();
}

// The log-in panel's version label shows the platform client's version.
void SetVersionLabel(const char* version) {
    UI::BixAppUI* root = Root();
    UI::LoginPanel* login = root ? root->loginPanel.get() : nullptr;
    if (engine::ui::Text* label = login ? login->versionLabel.get() : nullptr) {
        label->setText(version);
    }
}

// True once the splash has played; a UI root without a splash has none to wait for.
bool SplashDonePlaying() {
    UI::BixAppUI* root = Root();
    const UI::BixAppSplash* splash = root ? root->splashScreen.get() : nullptr;
    return !splash || splash->donePlaying;
}

// Shows a panel of the UI root at once; a missing panel is logged, as start-up cannot go on then.
template <class Panel>
void ShowPanel(engine::Ref<Panel> UI::BixAppUI::*panel, const char* name) {
    UI::BixAppUI* root = Root();
    if (Panel* shown = root ? (root->*panel).get() : nullptr) {
        shown->Show(0.0f);
        return;
    }
    engine::Log::error(std::string("The platform's UI root has no ") + name + " to show");
}

}  // namespace

void BixApp::onStart() {
    if (startUpOnStart) {
        startTask(StartUp());
    }
}

engine::Task BixApp::StartUp() {
    SetVersionLabel(VERSION_INFO);
    if (state_.isInitialized) {
        co_await engine::nextFrame();
        co_return;
    }
    co_await engine::waitSeconds(kSplashLookDelay);
    while (!SplashDonePlaying()) {
        co_await engine::nextFrame();
    }
    engine::Ref<BixApp> self = ref<BixApp>();
    engine::TaskHandle test = startTask(BixComunications::CheckInternetConnection(
        OnManager(self, &BixApp::CheckVersionInternetConnectionOKDelegate),
        OnManager(self, &BixApp::CheckVersionInternetConnectionFailedDelegate)));
    co_await test;
}

void BixApp::StartUpdated() {
    if (!BixAppPluginBridge::GetLoggedUserInfo().empty()) {
        ShowPanel(&UI::BixAppUI::activeSessionPanel, "active-session panel");
        return;
    }
    engine::Ref<BixApp> self = ref<BixApp>();
    startTask(BixComunications::CheckInternetConnection(
        OnManager(self, &BixApp::InternetConnectionOKDelegate),
        OnManager(self, &BixApp::InternetConnectionFailedDelegate)));
}

void BixApp::InternetConnectionOKDelegate() {
    BixDebug::Log("Internet available, initialized in online mode");
    internetAvailable = true;
    ShowPanel(&UI::BixAppUI::loginPanel, "log-in panel");
}

void BixApp::InternetConnectionFailedDelegate() {
    if (debug) {
        BixDebug::Log("No Internet available, initialized in offline mode");
    }
    internetAvailable = false;
    Initialize(false);
}

}  // namespace Vorsa::Framework::Managers
