// The base of every component that draws: its drawing depth, its colour and tint, whether it
// catches the pointer, and its rectangle (from the RectTransform of its object).
//
// The renderer draws the active and enabled drawables of the scene walking each tree parent
// before children and siblings in order, then sorts them stably by depth: a higher depth draws
// above everything of a lower depth, equal depths keep the tree order. Hit-testing walks the same
// order backwards, so what is drawn on top is hit first.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Canvas.h"
#include "engine/render/Placement.h"

namespace engine::render {

class RectTransform;

class Drawable : public Component {
  public:
    int depth() const { return depth_; }
    // Sets the drawing depth (default 0).
    void setDepth(int depth) { depth_ = depth; }
    // The colour set on the drawable (white: the picture's own colours).
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Changes only the alpha of the colour.
    void setAlpha(float alpha) { color_.a = alpha; }
    // A second colour multiplied in, which controls use for their state (pressed, disabled, ...).
    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }
    // The colour drawn: colour times tint.
    Color drawColor() const { return color_ * tint_; }
    // True when the drawable catches the pointer (default); decorations may opt out.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool catches) { raycastTarget_ = catches; }

    // The rectangle drawn, in the object's own frame; empty when the object has no RectTransform.
    Rect localRect() const;
    // The object's RectTransform, or nullptr.
    RectTransform* rectTransform() const;
    // Draws onto the canvas; the renderer calls it in drawing order.
    virtual void draw(Canvas& canvas) const = 0;
    // True when a screen point falls on the drawable: inside its rectangle, in its own frame.
    virtual bool hitTest(Vec2 screenPoint) const;

  protected:
    // Where the object's frame sits on screen now.
    Placement placement() const { return Placement::of(object()); }

  private:
    int depth_{0};
    Color color_;
    Color tint_;
    bool raycastTarget_{true};
};

}  // namespace engine::render
