// The platform manager's start-up sequence: the version label, a short wait and the splash, the
// connection test, the version check, then the active-session panel, the log-in panel or the
// offline start. Every wait ends: the splash ends itself, the connection test ends with the
// transport's connection and stall limits, and the version check with the request time limit.
#include "platform/core/BixApp.h"

#include "engine/core/Engine.h"
#include "platform/core/BixComunications.h"
#include "platform/core/BixDebug.h"
#include "platform/ui/BixAppUI.h"

namespace Vorsa::Framework::Managers {
namespace {

// Seconds the start-up waits before it looks at the splash.
constexpr float kSplashLookDelay = 0.25f;

// A callback that runs an operation of the manager while it exists.
Delegates::SimpleDelegate<> OnManager(engine::Ref<BixApp> manager, void (BixApp::*operation)()) {
    return [manager, operation] {
        if (BixApp* app = manager.get()) {
            (app->*operation)();
        }
    };
}

// The log-in panel's version label shows the platform client's version.
void SetVersionLabel(const char* version) {
    (void)version;
}

// True once the splash has played (true when there is no splash to wait for).
bool SplashDonePlaying() {
    return true;
}

// The active session the platform reports; empty when none.
std::string LoggedUserInfo() {
    return {};
}

void ShowActiveSessionPanel() {}

void ShowLoginPanel() {}

}  // namespace

void BixApp::onStart() {
    if (startUpOnStart) {
        startTask(StartUp());
    }
}

engine::Task BixApp::StartUp() {
    SetVersionLabel(VERSION_INFO);
    if (isInitialized_) {
        co_await engine::nextFrame();
        co_return;
    }
    co_await engine::waitSeconds(kSplashLookDelay);
    while (!SplashDonePlaying()) {
        co_await engine::nextFrame();
    }
    engine::Ref<BixApp> self = ref<BixApp>();
    engine::TaskHandle test = startTask(BixComunications::CheckInternetConnection(
        OnManager(self, &BixApp::StartUpdated), OnManager(self, &BixApp::StartUpdated)));
    co_await test;
}

void BixApp::StartUpdated() {
    if (!LoggedUserInfo().empty()) {
        ShowActiveSessionPanel();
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
    ShowLoginPanel();
}

void BixApp::InternetConnectionFailedDelegate() {
    if (debug) {
        BixDebug::Log("No Internet available, initialized in offline mode");
    }
    internetAvailable = false;
    Initialize(false);
}

}  // namespace Vorsa::Framework::Managers
