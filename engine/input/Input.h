// Pointer and text input of one frame. The window (mouse, touch, text events) and the automation
// session queue events between frames; the input stage of the next frame applies them, so every
// event of a frame is seen by the UI stage of that same frame, in order. Text typed goes to the
// focused input field; a field asks for the platform's text input (and its on-screen keyboard)
// while it has the focus. The Input that exists last is the current one.
#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/render/Rect.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

class Input {
  public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The Input that exists now, or nullptr.
    static Input* current();

    // ---- queued for the next frame ----
    // A press, move or release of the mouse (by default) or of a finger.
    void press(render::Vec2 at, PointerSource source = PointerSource::Mouse) {
        queue({PointerAction::Press, at, 0.0f, source});
    }
    void move(render::Vec2 to, PointerSource source = PointerSource::Mouse) {
        queue({PointerAction::Move, to, 0.0f, source});
    }
    void release(render::Vec2 at, PointerSource source = PointerSource::Mouse) {
        queue({PointerAction::Release, at, 0.0f, source});
    }
    // A press and a release of the mouse at one point.
    void click(render::Vec2 at);
    // A finger's press and release at one point.
    void touch(render::Vec2 at);
    // A wheel scroll over a point.
    void scroll(render::Vec2 at, float amount) { queue({PointerAction::Scroll, at, amount}); }
    // Text typed (UTF-8).
    void type(std::string_view text) { queuedText_.append(text); }

    // Applies the queued events; the input stage calls it at the start of each frame.
    void beginFrame();

    // ---- this frame ----
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }
    const std::string& typedText() const { return typed_; }
    // Where the pointer was last seen and whether it is held down.
    render::Vec2 pointerPosition() const { return position_; }
    bool pointerDown() const { return down_; }

    // ---- text input, asked for by the focused field ----
    // Starts text input for a field at a screen rectangle (the on-screen keyboard avoids it).
    void startTextInput(render::Rect area);
    void stopTextInput();
    bool textInputActive() const { return textInput_; }
    // Told when text input starts or stops, with the field's area (the window connects the platform).
    std::function<void(bool active, render::Rect area)> textInputChanged;

  private:
    void queue(PointerEvent event) { queued_.push_back(event); }

    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> events_;
    std::string queuedText_;
    std::string typed_;
    render::Vec2 position_;
    bool down_{false};
    bool textInput_{false};
    Input* previous_{nullptr};
};

}  // namespace engine::input
