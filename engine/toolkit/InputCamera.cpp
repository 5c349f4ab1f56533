// Finding the input camera that governs a widget.
#include "engine/toolkit/InputCamera.h"

#include "engine/core/Engine.h"

namespace engine::toolkit {

// Climbs from the widget's object through its parents and stops at the first input camera, even a
// disabled one, which then blocks clicks; without a current engine the scene-wide fallback answers
// false.
bool InputCamera::allowsClicks(const SceneObject& widget) {
    for (const SceneObject* node = &widget; node; node = node->parent()) {
        if (const auto* camera = node->getComponent<InputCamera>()) {
            return camera->isActiveAndEnabled();
        }
    }
    Engine* engine = Engine::tryCurrent();
    const auto* camera = engine ? engine->findObjectOfType<InputCamera>() : nullptr;
    return camera && camera->isActiveAndEnabled();
}

}  // namespace engine::toolkit
