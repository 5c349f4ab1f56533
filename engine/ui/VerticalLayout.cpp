// Stacking children.
#include "engine/ui/VerticalLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Walks the active children once, with y as the running offset from the top edge, then fits the
// object's own height to the result. Inactive children take up no space.
void VerticalLayout::apply() {
    auto& own = render::RectTransform::of(object());
    const render::Rect area = own.rect();
    const float width = area.w - 2.0f * padding;
    float y = padding;
    bool any = false;
    for (SceneObject* child : object().children()) {
        if (!child->activeSelf()) {
            continue;
        }
        auto& rect = render::RectTransform::of(*child);
        float height = rect.size().y;
        if (const auto* text = child->getComponent<Text>()) {
            height = text->preferredHeight(width);
        }
        rect.setSize({width, height});
        child->setLocalPosition(
            {area.x + padding + rect.pivot().x * width, area.y + y + rect.pivot().y * height, 0.0f});
        y += height + spacing;
        any = true;
    }
    // The last child's spacing is taken back: heights 20 and 30 with padding 8 and spacing 4 end
    // at y = 66, so the total is 70.
    const float total = any ? y - spacing + padding : 2.0f * padding;
    if (total != own.size().y) {
        // Grow downwards: the top edge stays where it is.
        const Vec3 at = object().localPosition();
        // Growing by 10 with a pivot of 0.5 moves the pivot down by 5.
        object().setLocalPosition({at.x, at.y + (total - own.size().y) * own.pivot().y, at.z});
        own.setSize({own.size().x, total});
    }
}

}  // namespace engine::ui
