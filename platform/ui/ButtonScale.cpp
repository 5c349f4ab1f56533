// The press and release easing of a control.
#include "platform/ui/ButtonScale.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace Vorsa::Framework::UI {
namespace {

// Turns presses and releases on an interactable control into a smooth change of its scale. Both go
// through ScaleTowards, which stops the running task before it starts the next, so two easings
// never write the scale at once.
bool CarriesInteractableControl(const engine::SceneObject& object) {
    const auto* control = object.getComponent<engine::ui::Selectable>();
    return control && control->isInteractable();
}

}  // namespace

void ButtonScale::onPointerDown(const engine::ui::PointerInfo& /*pointer*/) {
    if (CarriesInteractableControl(object())) {
        ScaleTowards(to);
    }
}

void ButtonScale::onPointerUp(const engine::ui::PointerInfo& /*pointer*/) {
    if (CarriesInteractableControl(object())) {
        ScaleTowards(from);
    }
}

void ButtonScale::ScaleTowards(engine::Vec3 target) {
    stopAllTasks();
    startTask(ScaleTo(target, kDuration));
}

engine::Task ButtonScale::ScaleTo(engine::Vec3 target, float duration) {
    // Starting from the present scale lets a release in mid-growth shrink from there without a
    // jump.
    const engine::Vec3 start = object().localScale();
    float t = 0.0f;
    while (t < duration) {
        const float x = std::clamp(t / duration, 0.0f, 1.0f);
        // Smoothstep, slow at both ends: a quarter of the time covers about 0.16 of the way, half
        // the time covers half.
        object().setLocalScale(start + (target - start) * (x * x * (3.0f - 2.0f * x)));
        co_await engine::nextFrame();
        t += engine::Time::deltaTime();
    }
    object().setLocalScale(target);
}

}  // namespace Vorsa::Framework::UI
