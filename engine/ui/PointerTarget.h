// What receives the pointer. A press, move or release is hit-tested against the drawables
// (topmost first, see render::Drawable); the event then goes to the nearest object at or above the
// drawable hit that carries pointer targets, to each of its targets that accepts the pointer now.
// An object whose targets all refuse (a disabled button, a screen whose input camera is off) swallows
// the event, so nothing underneath is clicked through it.
//
// A press is followed by drags while the pointer moves and by a release on the same object; a
// release over the object that was pressed is also a click. The mouse hovers: the object under it
// is entered and left as it moves. A finger hovers only while it touches: lifting it leaves the
// object under it before the release and the click. Targets that want the keyboard focus
// (input fields) get typed text and keys while they have it.
#pragma once

#include "engine/device/Keyboard.h"
#include "engine/render/Vec2.h"

#include <string_view>

namespace engine::ui {

// The pointer as a target sees it.
struct PointerInfo {
    render::Vec2 position;       // where the pointer is now
    render::Vec2 pressPosition;  // where the current press began
    render::Vec2 delta;          // movement since the last event of this press (drags)
    float scroll{0.0f};          // wheel steps, positive towards the top (scroll events)
};

class PointerTarget {
  public:
    virtual ~PointerTarget() = default;

    // True when the target takes pointer events now.
    virtual bool acceptsPointer() const = 0;
    virtual void onPointerDown(const PointerInfo& /*pointer*/) {}
    virtual void onPointerUp(const PointerInfo& /*pointer*/) {}
    virtual void onPointerClick(const PointerInfo& /*pointer*/) {}
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
    virtual void onPointerDrag(const PointerInfo& /*pointer*/) {}
    // A wheel scroll over the target; true when it used it (otherwise it goes on to the parents).
    virtual bool onScroll(const PointerInfo& /*pointer*/) { return false; }

    // ---- keyboard focus ----
    // True when a press on the target gives it the keyboard focus.
    virtual bool wantsFocus() const { return false; }
    virtual void onFocusChanged(bool /*focused*/) {}
    // Text typed while focused (UTF-8), then the keys pressed in the same frame.
    virtual void onText(std::string_view /*text*/) {}
    virtual void onKey(Key /*key*/) {}
};

// A control that reports whether it can be used now (buttons and fields, for the automation tree).
class Interactable {
  public:
    virtual ~Interactable() = default;
    virtual bool isInteractable() const = 0;
};

}  // namespace engine::ui
