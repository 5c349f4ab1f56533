// The UI input dispatcher of a scene: while one is active, the engine UI controls receive the
// pointer and the keyboard (the game's widget toolkit is gated by its input camera instead). It
// also holds the control that has the keyboard focus. The pointer and keyboard handling itself is
// part of the presentation; no separate input module is needed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class PointerTarget;

class InputDispatcher : public Component {
  public:
    // The first active and enabled dispatcher of the engine that exists now, or nullptr.
    static InputDispatcher* current();

    // The focused control's component, or nullptr.
    Component* focused() const { return focused_.get(); }
    // Gives the keyboard focus to a control (nullptr: to nobody), telling both controls.
    void setFocused(Component* control);

  protected:
    void onDisable() override { setFocused(nullptr); }

  private:
    Ref<Component> focused_;
};

}  // namespace engine::ui
