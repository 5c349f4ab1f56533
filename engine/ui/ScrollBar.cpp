// Scroll bar value, handle placement and dragging.
#include "engine/ui/ScrollBar.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Holds the value and size as fractions and turns them into the handle's rectangle in placeHandle,
// which the setters call after storing their field. Presses and drags go the other way: follow
// turns the pointer into a value and gives it to setValue, which moves the handle before it emits.
// Non-finite input becomes 0, since clamping alone would let NaN through.
float clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void ScrollBar::setValue(float value) {
    const float before = value_;
    setValueWithoutNotify(value);
    // Compares the clamped values, so setting 1.5 on a bar already at 1 emits nothing.
    if (value_ != before) {
        onValueChanged.emit(value_);
    }
}

void ScrollBar::setValueWithoutNotify(float value) {
    value_ = clamp01(value);
    placeHandle();
}

void ScrollBar::setSize(float size) {
    size_ = clamp01(size);
    placeHandle();
}

void ScrollBar::setDirection(Direction direction) {
    direction_ = direction;
    placeHandle();
}

void ScrollBar::setMinimumHandleLength(float length) {
    minimumHandleLength_ = std::max(length, 0.0f);
    placeHandle();
}

void ScrollBar::setHandleRect(render::RectTransform* handle) {
    handle_ = handle ? handle->ref<render::RectTransform>() : Ref<render::RectTransform>();
    placeHandle();
}

void ScrollBar::onPointerDown(const PointerInfo& pointer) {
    Selectable::onPointerDown(pointer);
    if (isInteractable()) {
        follow(pointer.position);
    }
}

void ScrollBar::onPointerDrag(const PointerInfo& pointer) {
    if (isInteractable()) {
        follow(pointer.position);
    }
}

void ScrollBar::onCreate() {
    Selectable::onCreate();
    placeHandle();
}

void ScrollBar::placeHandle() {
    render::RectTransform* handle = handle_.get();
    const auto* bar = object().getComponent<render::RectTransform>();
    if (!handle || !bar) {
        return;
    }
    const render::Rect track = bar->rect();
    // With a zero pivot the local position is the handle's top left corner, which the sums below
    // rely on.
    handle->setPivot({0.0f, 0.0f});
    if (direction_ == Direction::BottomToTop) {
        // A track 200 high and 20 wide with size 0.05 asks for 10, raised to the 20 thickness; at
        // value 0.25 the handle then starts 0.75 * 180 = 135 below the track's top.
        const float length = std::min(track.h, std::max({track.h * size_, track.w, minimumHandleLength_}));
        handle->setSize({track.w, length});
        handle->object().setLocalPosition({track.x, track.y + (1.0f - value_) * (track.h - length), 0.0f});
    } else {
        const float length = std::min(track.w, std::max({track.w * size_, track.h, minimumHandleLength_}));
        handle->setSize({length, track.h});
        handle->object().setLocalPosition({track.x + value_ * (track.w - length), track.y, 0.0f});
    }
}

void ScrollBar::follow(render::Vec2 screenPoint) {
    const auto* bar = object().getComponent<render::RectTransform>();
    const render::RectTransform* handle = handle_.get();
    if (!bar || !handle) {
        return;
    }
    const render::Rect track = bar->rect();
    const Vec3 local = object().inverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    if (direction_ == Direction::BottomToTop) {
        const float room = track.h - handle->size().y;
        // Inverse of placeHandle: with that 20 long handle, a pointer 145 down the track gives 1 -
        // (145 - 10) / 180 = 0.25. A handle that fills the track leaves no room to divide by, so
        // the value stays.
        setValue(room > 0.0f ? 1.0f - (local.y - track.y - handle->size().y * 0.5f) / room : value_);
    } else {
        const float room = track.w - handle->size().x;
        setValue(room > 0.0f ? (local.x - track.x - handle->size().x * 0.5f) / room : value_);
    }
}

}  // namespace engine::ui
