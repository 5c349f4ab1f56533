// Delivers each frame's pointer events, typed text and keys to the UI (see PointerTarget.h for
// the rules): hit-tests through the renderer, keeps the pressed and the hovered object, moves the
// keyboard focus on presses, and hands text and keys to the focused control. Runs in the UI stage.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerTarget.h"

#include <vector>

namespace engine::ui {

class PointerRouter {
  public:
    PointerRouter(Engine& engine, render::Renderer& renderer, input::Input& input)
        : engine_(engine), renderer_(renderer), input_(input) {}

    // Handles this frame's input.
    void process();
    // The object a screen point would deliver to (nearest with pointer targets above the drawable hit),
    // or nullptr.
    SceneObject* targetObjectAt(render::Vec2 point) const;
    // The pointer targets of an object that accept the pointer now (or, with anyState, every
    // active and enabled one: ends of presses and hovers reach targets that stopped accepting).
    static std::vector<PointerTarget*> acceptingTargets(const SceneObject& object, bool anyState = false);

  private:
    void press(render::Vec2 at);
    void moveTo(render::Vec2 to);
    void release(render::Vec2 at, input::PointerSource source);
    void scroll(render::Vec2 at, float amount);
    void hover(SceneObject* object);
    void deliverKeyboard();

    Engine& engine_;
    render::Renderer& renderer_;
    input::Input& input_;
    Ref<SceneObject> pressed_;
    Ref<SceneObject> hovered_;
    render::Vec2 pressPosition_;
    render::Vec2 lastPosition_;
};

}  // namespace engine::ui
