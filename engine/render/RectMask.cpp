// The clip rectangle of a mask.
#include "engine/render/RectMask.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RectTransform.h"

namespace engine::render {

Rect RectMask::clipRect() const {
    const auto* rect = object().getComponent<RectTransform>();
    return rect ? rect->screenRect() : Rect{};
}

}  // namespace engine::render
