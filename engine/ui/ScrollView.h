// An engine UI scroll view: a viewport (clipped) that shows part of a taller content object, moved
// up and down by an upright scroll bar, by dragging the content or by the mouse wheel. The vertical
// position runs from 1 (the top of the content in view) to 0 (its bottom); with a scroll bar, the
// bar's value is the position and its handle size shows how much of the content is in view. Content
// with a VerticalLayout is laid out before it is measured.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/PointerTarget.h"

namespace engine::ui {

class ScrollBar;

class ScrollView : public Component, public PointerTarget {
  public:
    // Logical pixels per wheel step.
    float scrollSensitivity{48.0f};

    // The clipped area (by default the scroll view's own rectangle).
    render::RectTransform* viewport() const;
    void setViewport(render::RectTransform* viewport);
    // The moving content, a child of the viewport.
    render::RectTransform* content() const { return content_.get(); }
    void setContent(render::RectTransform* content);
    ScrollBar* verticalScrollbar() const { return scrollbar_.get(); }
    void setVerticalScrollbar(ScrollBar* scrollbar);
    // 1: the top of the content in view; 0: its bottom.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float position);
    // Lays out and places the content now (also done every frame).
    void refresh();

    bool acceptsPointer() const override;
    void onPointerDrag(const PointerInfo& pointer) override;
    bool onScroll(const PointerInfo& pointer) override;

  protected:
    void onCreate() override;
    void onUpdate() override { refresh(); }

  private:
    float overflow() const;
    void scrollBy(float pixels);

    Ref<render::RectTransform> viewport_;
    Ref<render::RectTransform> content_;
    Ref<ScrollBar> scrollbar_;
    float position_{1.0f};
};

}  // namespace engine::ui
