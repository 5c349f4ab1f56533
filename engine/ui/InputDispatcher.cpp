// Finding the dispatcher and moving the focus.
#include "engine/ui/InputDispatcher.h"

#include "engine/core/Engine.h"
#include "engine/ui/PointerTarget.h"

namespace engine::ui {

// Finds the dispatcher in charge by a fresh search on each call, and moves the keyboard focus from
// one control to another.
InputDispatcher* InputDispatcher::current() {
    Engine* engine = Engine::tryCurrent();
    if (!engine) {
        return nullptr;
    }
    for (InputDispatcher* dispatcher : engine->findObjectsOfType<InputDispatcher>()) {
        if (dispatcher->isActiveAndEnabled()) {
            return dispatcher;
        }
    }
    return nullptr;
}

void InputDispatcher::setFocused(Component* control) {
    Component* previous = focused_.get();
    if (previous == control) {
        return;
    }
    // Stored before either control is told, so a handler that asks for the focus already sees the
    // new holder.
    focused_ = control ? control->ref() : Ref<Component>();
    // A previous control that no longer exists gives null here and is skipped.
    if (auto* target = dynamic_cast<PointerTarget*>(previous)) {
        target->onFocusChanged(false);
    }
    if (auto* target = dynamic_cast<PointerTarget*>(control)) {
        target->onFocusChanged(true);
    }
}

}  // namespace engine::ui
