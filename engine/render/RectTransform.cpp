// Anchored layout of rectangles in their parent's rectangle.
#include "engine/render/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/Placement.h"

namespace engine::render {
namespace {

// The rectangle an object's children are laid out in, in that object's frame.
Rect referenceRect(const SceneObject* parent) {
    if (!parent) {
        return logicalScreen();
    }
    if (const auto* rect = parent->getComponent<RectTransform>()) {
        return rect->rect();
    }
    // Children are placed relative to this parent, so the screen is moved into its frame: a parent
    // at (100, 50) shifts the screen's corner by (-100, -50).
    const Vec3 at = parent->position();
    Rect screen = logicalScreen();
    screen.x -= at.x;
    screen.y -= at.y;
    return screen;
}

}  // namespace

void RectTransform::setSize(Vec2 size) {
    size_ = size;
    // Goes straight to the children, since applyLayout would overwrite the new size from the
    // anchors.
    layoutChildren();
}

void RectTransform::setPivot(Vec2 pivot) {
    pivot_ = pivot;
    // Without anchors only rect() changes. With them the object's position depends on the pivot
    // and must be worked out again to keep the edges where they are.
    if (anchored_) {
        applyLayout();
    }
}

void RectTransform::setAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchored_ = true;
    applyLayout();
}

void RectTransform::setOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    offsetMin_ = offsetMin;
    offsetMax_ = offsetMax;
    anchored_ = true;
    applyLayout();
}

void RectTransform::stretch(float inset) {
    // The anchors are written directly, so that a single layout runs, once the offsets are set
    // too.
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    setOffsets({inset, inset}, {-inset, -inset});
}

void RectTransform::applyLayout() {
    if (!anchored_) {
        layoutChildren();
        return;
    }
    const Rect parent = referenceRect(object().parent());
    // With a parent at x = 0 and 400 wide, anchors 0 and 1 and offsets 20 and -20 give left 20,
    // right 380 and width 360; a pivot of 0.5 puts the object at x = 200.
    const float left = parent.x + anchorMin_.x * parent.w + offsetMin_.x;
    const float top = parent.y + anchorMin_.y * parent.h + offsetMin_.y;
    const float right = parent.x + anchorMax_.x * parent.w + offsetMax_.x;
    const float bottom = parent.y + anchorMax_.y * parent.h + offsetMax_.y;
    size_ = {right - left, bottom - top};
    const Vec3 position = object().localPosition();
    object().setLocalPosition({left + pivot_.x * size_.x, top + pivot_.y * size_.y, position.z});
    // Comes last because the children read the size and position just set.
    layoutChildren();
}

void RectTransform::layoutChildren() {
    for (SceneObject* child : object().children()) {
        // Each anchored child continues downwards through its own applyLayout. The walk does not
        // go below the other children.
        if (auto* rect = child->getComponent<RectTransform>(); rect && rect->anchored_) {
            rect->applyLayout();
        }
    }
}

Rect RectTransform::screenRect() const {
    return Placement::of(object()).bounds(rect());
}

RectTransform& RectTransform::of(SceneObject& object) {
    if (auto* rect = object.getComponent<RectTransform>()) {
        return *rect;
    }
    return object.addComponent<RectTransform>();
}

void RectTransform::onCreate() {
    if (anchored_) {
        applyLayout();
    }
}

}  // namespace engine::render
