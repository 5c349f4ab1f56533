// The UI root's set-up, access icon and background dimmer.
#include "platform/ui/BixAppUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OperationArgument.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Vorsa::Framework::UI {

// Puts the dimmer and access icon controls under names that other code can call, provides the
// scenes with an input dispatcher, and animates both graphics over time. The dimmer calls only
// start a fade task and return at once, so the change spreads over the following frames. The icon
// turns in the per-frame update instead.
BixAppUI::BixAppUI() {
    defineOperation("EnableBackgroundDimmer", [this] { EnableBackgroundDimmer(); });
    defineOperation("DisableBackgroundDimmer", [this] { DisableBackgroundDimmer(); });
    // An argument that does not read as a bool counts as true and shows the icon.
    defineHandler("SetAccessIconEnabled", [this](const std::any& argument) {
        SetAccessIconEnabled(engine::OperationArgument::asBool(argument).value_or(true));
    });
}

void BixAppUI::Init() {
    SetAccessIconEnabled(false);
    if (!activeEventSystem) {
        engine::Log::warning(
            "Bixapp Event system disabled, be sure that scenes in the game has event system for correct "
            "functionality");
        return;
    }
    // A repeated Init keeps the dispatcher it already has.
    if (_eventSystem) {
        return;
    }
    engine::Engine& world = engine::Engine::current();
    // A dispatcher that the scene brought along is used before a new one is made. Only one made
    // here is kept across scene loads.
    if (engine::ui::InputDispatcher* found = world.findObjectOfType<engine::ui::InputDispatcher>()) {
        _eventSystem = found->ref<engine::ui::InputDispatcher>();
        return;
    }
    engine::SceneObject* object = world.createObject("EventSystem");
    _eventSystem = object->addComponent<engine::ui::InputDispatcher>().ref<engine::ui::InputDispatcher>();
    world.keepAcrossLoads(object);
}

void BixAppUI::SetAccessIconEnabled(bool isEnabled) {
    if (engine::SceneObject* icon = accessIcon.get()) {
        icon->setActive(isEnabled);
    }
}

void BixAppUI::EnableBackgroundDimmer() {
    startTask(FadeBackgroundDimmer(0.0f, kDimmerAlpha, kDimmerFadeSeconds));
}

void BixAppUI::DisableBackgroundDimmer() {
    startTask(FadeBackgroundDimmer(kDimmerAlpha, 0.0f, kDimmerFadeSeconds));
}

void BixAppUI::SetAccessIconOfRoot(bool isEnabled) {
    if (BixAppUI* root = Instance()) {
        root->SetAccessIconEnabled(isEnabled);
    }
}

void BixAppUI::onUpdate() {
    if (engine::SceneObject* icon = accessIcon.get()) {
        // Scaling by the frame time keeps the speed the same at any frame rate: a 0.02 second
        // frame adds 2 degrees, and a full turn takes 3.6 seconds.
        icon->setLocalRotation(icon->localRotation() +
                               kAccessIconSpinDegreesPerSecond * engine::Time::deltaTime());
    }
}

engine::Task BixAppUI::FadeBackgroundDimmer(float a0, float a1, float d) {
    engine::ui::Image* dimmer = backdroundDimmer.get();
    if (!dimmer) {
        co_return;
    }
    dimmer->object().setActive(true);
    float t = 0.0f;
    while (t <= d) {
        // The dimmer may be destroyed while the fade waits; the fade then ends.
        dimmer = backdroundDimmer.get();
        if (!dimmer) {
            co_return;
        }
        // Linear between a0 and a1: 0.25 seconds into a half-second fade from 0 to 0.75 the alpha
        // is 0.375. The min keeps the share of time from passing 1.
        dimmer->setColor(engine::render::Color{0.0f, 0.0f, 0.0f, a0 + (a1 - a0) * std::min(t / d, 1.0f)});
        co_await engine::nextFrame();
        t += engine::Time::deltaTime();
    }
    // Only a fade towards zero switches the object off. The exact comparison holds because
    // DisableBackgroundDimmer passes a literal 0.
    if (a1 == 0.0f) {
        if ((dimmer = backdroundDimmer.get())) {
            dimmer->object().setActive(false);
        }
    }
}

}  // namespace Vorsa::Framework::UI
