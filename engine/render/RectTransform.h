// The rectangle of a UI element or widget in its object's own frame: a size and a pivot (the
// point of the rectangle that sits at the object's position; (0,0) top-left, (1,1) bottom-right).
//
// Optionally the rectangle is laid out in its parent's rectangle, as layout rectangles are: anchors
// are fractions of the parent's rectangle ((0,0) its top-left corner, (1,1) its bottom-right), and
// offsets move the rectangle's corners away from their anchors: offsetMin moves the left and top
// edges, offsetMax the right and bottom edges (offsetMax.x = -20 puts the right edge 20 units inside
// the right anchor). A parent without a rectangle lends the logical screen. The layout is applied
// whenever anchors, offsets, pivot or the parent's size change; it sets the object's local position
// and this size, which code may still change afterwards (until the next layout).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine::render {

class RectTransform : public Component {
  public:
    // The width and height.
    Vec2 size() const { return size_; }
    // Sets the width and height (anchored children follow).
    void setSize(Vec2 size);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot);
    // The rectangle in the object's own frame.
    Rect rect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 offsetMin() const { return offsetMin_; }
    Vec2 offsetMax() const { return offsetMax_; }
    // Anchors the rectangle in its parent's and lays it out.
    void setAnchors(Vec2 anchorMin, Vec2 anchorMax);
    // Sets the offsets of the corners from their anchors and lays the rectangle out.
    void setOffsets(Vec2 offsetMin, Vec2 offsetMax);
    void setOffsetMin(Vec2 offset) { setOffsets(offset, offsetMax_); }
    void setOffsetMax(Vec2 offset) { setOffsets(offsetMin_, offset); }
    // Fills the parent's rectangle, each edge moved inwards by inset.
    void stretch(float inset = 0.0f);
    // True once anchors or offsets have been set.
    bool anchored() const { return anchored_; }
    // Applies the anchors now, then lays out the anchored children.
    void applyLayout();

    // The axis-aligned bounds of the rectangle on screen.
    Rect screenRect() const;
    // The rectangle component of an object, added when it has none.
    static RectTransform& of(SceneObject& object);

  protected:
    void onCreate() override;

  private:
    void layoutChildren();

    Vec2 size_{100.0f, 100.0f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 offsetMin_{-50.0f, -50.0f};
    Vec2 offsetMax_{50.0f, 50.0f};
    bool anchored_{false};
};

}  // namespace engine::render
