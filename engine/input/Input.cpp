// Queues and the frame's pointer and text state.
#include "engine/input/Input.h"

namespace engine::input {
namespace {

Input* currentInput = nullptr;

}  // namespace

// Nested Inputs chain through previous_: the newest is current, and its destructor hands the role
// back. They must therefore be destroyed in reverse order of creation.
Input::Input() : previous_(currentInput) {
    currentInput = this;
}

Input::~Input() {
    if (currentInput == this) {
        currentInput = previous_;
    }
}

Input* Input::current() {
    return currentInput;
}

void Input::click(render::Vec2 at) {
    press(at);
    release(at);
}

void Input::touch(render::Vec2 at) {
    press(at, PointerSource::Touch);
    release(at, PointerSource::Touch);
}

void Input::beginFrame() {
    events_ = std::move(queued_);
    // A moved-from vector has no promised contents, so clear() makes sure no event is applied
    // twice; the same goes for queuedText_ below.
    queued_.clear();
    typed_ = std::move(queuedText_);
    queuedText_.clear();
    for (const PointerEvent& event : events_) {
        if (event.action != PointerAction::Scroll) {
            position_ = event.position;
        }
        if (event.action == PointerAction::Press) {
            down_ = true;
        } else if (event.action == PointerAction::Release) {
            // After a click within one frame down_ ends false, so the press shows only in
            // pointerEvents().
            down_ = false;
        }
    }
}

void Input::startTextInput(render::Rect area) {
    textInput_ = true;
    // Unlike stopTextInput(), a repeated start reports again, which passes on a new area.
    if (textInputChanged) {
        textInputChanged(true, area);
    }
}

void Input::stopTextInput() {
    if (!textInput_) {
        return;
    }
    textInput_ = false;
    if (textInputChanged) {
        textInputChanged(false, {});
    }
}

}  // namespace engine::input
