// Placing scrolled content and scrolling it.
#include "engine/ui/ScrollView.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RectMask.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/VerticalLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Fits the content to the viewport's width and slides it vertically by the part that does not fit.
// Drags and wheel steps go through scrollBy to setVerticalNormalizedPosition, which ends in
// refresh, where measuring and placing happen. While a scroll bar is set its value outranks
// position_, and refresh copies it back, so dragging the bar moves the content at the next
// refresh.
render::RectTransform* ScrollView::viewport() const {
    if (render::RectTransform* own = viewport_.get()) {
        return own;
    }
    return object().getComponent<render::RectTransform>();
}

void ScrollView::setViewport(render::RectTransform* viewport) {
    viewport_ = viewport ? viewport->ref<render::RectTransform>() : Ref<render::RectTransform>();
    if (viewport && !viewport->object().getComponent<render::RectMask>()) {
        viewport->object().addComponent<render::RectMask>();
    }
}

void ScrollView::setContent(render::RectTransform* content) {
    content_ = content ? content->ref<render::RectTransform>() : Ref<render::RectTransform>();
    refresh();
}

void ScrollView::setVerticalScrollbar(ScrollBar* scrollbar) {
    scrollbar_ = scrollbar ? scrollbar->ref<ScrollBar>() : Ref<ScrollBar>();
    if (scrollbar) {
        // The bar takes over the view's position silently, so joining the two does not scroll the
        // content.
        scrollbar->setValueWithoutNotify(position_);
    }
}

float ScrollView::verticalNormalizedPosition() const {
    const ScrollBar* bar = scrollbar_.get();
    return bar ? bar->value() : position_;
}

void ScrollView::setVerticalNormalizedPosition(float position) {
    position_ = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 1.0f;
    // The bar must be set before refresh, which reads the position back from it and would
    // otherwise restore the old one.
    if (ScrollBar* bar = scrollbar_.get()) {
        bar->setValue(position_);
    }
    refresh();
}

float ScrollView::overflow() const {
    const render::RectTransform* view = viewport();
    const render::RectTransform* content = content_.get();
    return view && content ? std::max(0.0f, content->size().y - view->size().y) : 0.0f;
}

void ScrollView::refresh() {
    render::RectTransform* view = viewport();
    render::RectTransform* content = content_.get();
    if (!view || !content) {
        return;
    }
    const render::Rect area = view->rect();
    // Width comes first because wrapped texts get their height from it; the layout then sets the
    // content's height, and only after that can the overflow be measured.
    if (content->size().x != area.w) {
        content->setSize({area.w, content->size().y});
    }
    if (auto* layout = content->object().getComponent<VerticalLayout>()) {
        layout->apply();
    }
    const float hidden = overflow();
    position_ = verticalNormalizedPosition();
    if (ScrollBar* bar = scrollbar_.get()) {
        bar->setSize(content->size().y > 0.0f ? std::min(1.0f, area.h / content->size().y) : 1.0f);
    }
    // A 300 high view on 1200 high content hides 900; position 0.25 puts the content's top 675
    // above the view's top.
    const float top = area.y - (1.0f - position_) * hidden;
    // The local position is that of the pivot, so the pivot's share of the size is added to the
    // wanted corner.
    content->object().setLocalPosition({area.x + content->pivot().x * content->size().x,
                                        top + content->pivot().y * content->size().y, 0.0f});
}

bool ScrollView::acceptsPointer() const {
    return isActiveAndEnabled() && InputDispatcher::current() != nullptr;
}

void ScrollView::scrollBy(float pixels) {
    const float hidden = overflow();
    // Content that fits has nothing to scroll, and the division below would be by zero.
    if (hidden <= 0.0f) {
        return;
    }
    // Works in pixels from the top: with 900 hidden, 48 pixels down from position 1 gives 1 - 48 /
    // 900, about 0.947. Overshoot is clamped by the setter.
    const float offset = (1.0f - verticalNormalizedPosition()) * hidden + pixels;
    setVerticalNormalizedPosition(1.0f - offset / hidden);
}

void ScrollView::onPointerDrag(const PointerInfo& pointer) {
    // Negated so that the content follows the pointer: dragging up increases the offset from the
    // top.
    scrollBy(-pointer.delta.y);
}

bool ScrollView::onScroll(const PointerInfo& pointer) {
    scrollBy(-pointer.scroll * scrollSensitivity);
    return true;
}

void ScrollView::onCreate() {
    if (render::RectTransform* view = viewport(); view && !view->object().getComponent<render::RectMask>()) {
        view->object().addComponent<render::RectMask>();
    }
    refresh();
}

}  // namespace engine::ui
