// State colours and clicks of toolkit buttons.
#include "engine/toolkit/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/toolkit/InputCamera.h"

#include <algorithm>

namespace engine::toolkit {

// Pointer callbacks become a state, and the state becomes a colour on the target drawable.
// Presses, releases and hovering go through setState, which starts a fade that onUpdate advances,
// while onStart, onEnable and onDisable set colours without one. The stored state_ never holds
// Disabled; state() derives that from enabled().
void Button::setTweenTarget(render::Drawable* target) {
    target_ = target ? target->ref<render::Drawable>() : Ref<render::Drawable>();
}

void Button::applyStateColorNow() {
    fading_ = false;
    if (render::Drawable* target = target_.get()) {
        target->setColor(colorOf(state()));
    }
}

bool Button::isInteractable() const {
    return isActiveAndEnabled() && InputCamera::allowsClicks(object());
}

void Button::onPointerDown(const ui::PointerInfo&) {
    setState(State::Pressed);
}

void Button::onPointerUp(const ui::PointerInfo&) {
    setState(hovered_ ? State::Hover : State::Normal);
}

void Button::onPointerClick(const ui::PointerInfo&) {
    if (isInteractable()) {
        onClick.emit();
    }
}

void Button::onPointerEnter() {
    hovered_ = true;
    // A held button keeps its pressed colour while the pointer enters or leaves; hovered_ still
    // records it, and onPointerUp picks Hover or Normal from that.
    if (state_ != State::Pressed) {
        setState(State::Hover);
    }
}

void Button::onPointerExit() {
    hovered_ = false;
    if (state_ != State::Pressed) {
        setState(State::Normal);
    }
}

void Button::onCreate() {
    // A target chosen before creation is kept.
    if (!target_) {
        if (auto* drawable = object().getComponent<render::Drawable>()) {
            target_ = drawable->ref<render::Drawable>();
        }
    }
}

void Button::onStart() {
    // Colours set after the button was made, in the same frame, show from its first frame.
    applyStateColorNow();
}

void Button::onEnable() {
    state_ = hovered_ ? State::Hover : State::Normal;
    applyStateColorNow();
}

void Button::onDisable() {
    hovered_ = false;
    state_ = State::Normal;
    fading_ = false;
    // When enabled() is still true here, the drawable keeps its present colour.
    if (render::Drawable* target = target_.get(); target && !enabled()) {
        target->setColor(colorOf(State::Disabled));
    }
}

void Button::onUpdate() {
    render::Drawable* target = target_.get();
    if (!fading_ || !target) {
        return;
    }
    fadeTime_ += Time::deltaTime();
    const float t = duration > 0.0f ? std::min(fadeTime_ / duration, 1.0f) : 1.0f;
    fading_ = t < 1.0f;
    // With duration 0.2, 0.05 seconds in gives t = 0.25; the last step sets the exact state
    // colour.
    target->setColor(fading_ ? render::Color::lerp(fadeFrom_, colorOf(state()), t) : colorOf(state()));
}

void Button::setState(State state) {
    if (state == state_) {
        return;
    }
    state_ = state;
    if (render::Drawable* target = target_.get(); target && enabled()) {
        // Starting from the colour now shown keeps an interrupted fade from jumping.
        fadeFrom_ = target->color();
        fadeTime_ = 0.0f;
        fading_ = true;
        if (duration <= 0.0f) {
            applyStateColorNow();
        }
    }
}

}  // namespace engine::toolkit
