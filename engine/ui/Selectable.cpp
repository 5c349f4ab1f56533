// Interactable state and state tints.
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputDispatcher.h"

namespace engine::ui {

// Computes the state afresh from the flags instead of storing it, and shows it as a tint on the
// target graphic. Setters and pointer events change their field and then call applyState, which
// asks state() for the colour to use. The update repeats this, so a change in a canvas group above
// shows without any call to the control.
void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    applyState();
}

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::allowsInteraction(object());
}

void Selectable::setTargetGraphic(render::Drawable* graphic) {
    targetGraphic_ = graphic ? graphic->ref<render::Drawable>() : Ref<render::Drawable>();
    applyState();
}

void Selectable::setColors(const ColorBlock& colors) {
    colors_ = colors;
    applyState();
}

Selectable::State Selectable::state() const {
    // The order sets the priority: disabled hides pressed, and pressed hides highlighted. Leaving
    // the control with the button held therefore still shows pressed until onPointerUp.
    if (!isInteractable()) {
        return State::Disabled;
    }
    if (pressed_) {
        return State::Pressed;
    }
    return hovered_ ? State::Highlighted : State::Normal;
}

bool Selectable::acceptsPointer() const {
    return isInteractable() && InputDispatcher::current() != nullptr;
}

void Selectable::onPointerDown(const PointerInfo&) {
    pressed_ = true;
    applyState();
}

void Selectable::onPointerUp(const PointerInfo&) {
    pressed_ = false;
    applyState();
}

void Selectable::onPointerEnter() {
    hovered_ = true;
    applyState();
}

void Selectable::onPointerExit() {
    hovered_ = false;
    applyState();
}

void Selectable::onCreate() {
    // A graphic chosen before creation is kept; the object's own drawable is only a fallback.
    if (!targetGraphic_) {
        if (auto* graphic = object().getComponent<render::Drawable>()) {
            targetGraphic_ = graphic->ref<render::Drawable>();
        }
    }
    applyState();
}

void Selectable::onDisable() {
    // Both flags are cleared so that a control disabled while hovered or pressed does not show
    // that old state when it is enabled again.
    hovered_ = false;
    pressed_ = false;
    applyState();
}

void Selectable::applyState() {
    render::Drawable* graphic = targetGraphic_.get();
    if (!graphic) {
        return;
    }
    switch (state()) {
        case State::Normal:
            graphic->setTint(colors_.normal);
            break;
        case State::Highlighted:
            graphic->setTint(colors_.highlighted);
            break;
        case State::Pressed:
            graphic->setTint(colors_.pressed);
            break;
        case State::Disabled:
            graphic->setTint(colors_.disabled);
            break;
    }
}

}  // namespace engine::ui
