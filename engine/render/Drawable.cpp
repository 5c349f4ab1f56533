// Rectangles and hit tests of drawables.
#include "engine/render/Drawable.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RectTransform.h"

#include <cmath>

namespace engine::render {

Rect Drawable::localRect() const {
    const RectTransform* rect = rectTransform();
    return rect ? rect->rect() : Rect{};
}

RectTransform* Drawable::rectTransform() const {
    return object().getComponent<RectTransform>();
}

bool Drawable::hitTest(Vec2 screenPoint) const {
    const Placement at = placement();
    // A frame squashed to nothing (a panel at scale 0) covers no point.
    if (at.scale.x == 0.0f || at.scale.y == 0.0f || !std::isfinite(at.scale.x) ||
        !std::isfinite(at.scale.y)) {
        return false;
    }
    const Vec3 local = object().inverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    return localRect().contains({local.x, local.y});
}

}  // namespace engine::render
