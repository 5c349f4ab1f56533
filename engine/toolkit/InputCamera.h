// The widget toolkit's input camera: while it is active and enabled, the screen's widgets receive
// clicks; disabling it blocks them all (a screen does so while an animation must not be
// interrupted). A widget answers to the nearest input camera on its object or above it, or, with none
// there, to the first input camera of the scene; with no input camera at all it gets no clicks.
#pragma once

#include "engine/core/Component.h"

namespace engine::toolkit {

class InputCamera : public Component {
  public:
    // True when the input camera that governs a widget's object lets clicks through.
    static bool allowsClicks(const SceneObject& widget);
};

}  // namespace engine::toolkit
