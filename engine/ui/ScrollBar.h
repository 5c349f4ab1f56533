// An engine UI scroll bar: a value from 0 to 1 shown by a handle that slides along the bar, and a
// handle size (the fraction of the content that is in view). Upright bars run from bottom to top
// (value 1: the handle at the top, the start of the content); lying bars from left to right. Pressing
// the bar moves the handle's centre to the pointer, dragging moves it along. Every change of the
// value is told to onValueChanged (setValueWithoutNotify changes it silently).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ScrollBar : public Selectable {
  public:
    enum class Direction { BottomToTop, LeftToRight };

    // Told the new value after each change.
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Sets the value, clamped to 0..1.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // The handle's share of the bar, 0..1.
    float size() const { return size_; }
    void setSize(float size);
    // The shortest the handle gets along the bar, however long the content (never less than the
    // bar's thickness, nor more than its length); 0 by default.
    float minimumHandleLength() const { return minimumHandleLength_; }
    void setMinimumHandleLength(float length);
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    // The handle, a child of the bar.
    render::RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(render::RectTransform* handle);

    void onPointerDown(const PointerInfo& pointer) override;
    void onPointerDrag(const PointerInfo& pointer) override;

  protected:
    void onCreate() override;

  private:
    void placeHandle();
    void follow(render::Vec2 screenPoint);

    float value_{1.0f};
    float size_{0.2f};
    float minimumHandleLength_{0.0f};
    Direction direction_{Direction::BottomToTop};
    Ref<render::RectTransform> handle_;
};

}  // namespace engine::ui
