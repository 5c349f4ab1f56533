// The splash is the UI root's; a root without one counts as finished.
#include "app/scenes/StartBackdrop.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "platform/ui/BixAppSplash.h"
#include "platform/ui/BixAppUI.h"

// Checks on each update whether the splash is over, then swaps the backdrop's material once and
// sets shown_, so later updates return immediately.
void StartBackdrop::onUpdate() {
    if (shown_) {
        return;
    }
    const Vorsa::Framework::UI::BixAppUI* root = Vorsa::Framework::UI::BixAppUI::instance.get();
    const Vorsa::Framework::UI::BixAppSplash* splash = root ? root->splashScreen.get() : nullptr;
    // A missing root means waiting for the next update.
    if (!root || (splash && !splash->donePlaying)) {
        return;
    }
    if (auto* renderer = object().getComponent<engine::render::MeshRenderer>()) {
        renderer->setMaterial(engine::render::Material::make(picture));
    }
    // Set even if no renderer was found, so the swap isn't retried.
    shown_ = true;
}
