/*
 * Keeps the bridge in use in one shared slot that Current() fills on demand and SetCurrent()
 * swaps, with the platform chosen at compile time.
 */
#include "platform/services/PlatformAppBridge.h"

#include "platform/services/DesktopPlatformAppBridge.h"

#if defined(__ANDROID__)
#include "platform/services/JniPlatformAppBridge.h"

#include <SDL_system.h>
#endif

namespace Vorsa::Framework::Managers {

namespace {

// Returned by reference so that both callers change the same pointer, which starts out null.
std::shared_ptr<PlatformAppBridge>& Installed() {
    static std::shared_ptr<PlatformAppBridge> bridge;
    return bridge;
}

std::shared_ptr<PlatformAppBridge> MakeSystemBridge() {
#if defined(__ANDROID__)
    // SDL's Java side attached the main thread; the activity it hands out is a local reference the
    // bridge turns into a global one.
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    // Stays null without a JNI environment; a bridge is still made, so Current() has an object to
    // dereference.
    JavaVM* vm = nullptr;
    if (env != nullptr) {
        env->GetJavaVM(&vm);
    }
    auto bridge = std::make_shared<JniPlatformAppBridge>(vm, activity);
    // Released only now, because the constructor needs the local reference to make its global one.
    if (env != nullptr && activity != nullptr) {
        env->DeleteLocalRef(activity);
    }
    return bridge;
#else
    return std::make_shared<DesktopPlatformAppBridge>();
#endif
}

}  // namespace

// The reference stays valid only while the slot, or whoever took the pointer from SetCurrent(),
// owns the bridge.
PlatformAppBridge& PlatformAppBridge::Current() {
    std::shared_ptr<PlatformAppBridge>& bridge = Installed();
    if (!bridge) {
        bridge = MakeSystemBridge();
    }
    return *bridge;
}

// Returns null if no bridge was installed or made yet; passing null empties the slot, so the next
// Current() builds a fresh system bridge.
std::shared_ptr<PlatformAppBridge> PlatformAppBridge::SetCurrent(std::shared_ptr<PlatformAppBridge> bridge) {
    std::shared_ptr<PlatformAppBridge> previous = std::move(Installed());
    Installed() = std::move(bridge);
    return previous;
}

}  // namespace Vorsa::Framework::Managers
