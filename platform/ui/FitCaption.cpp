// Shrinking a caption's font to its box.
#include "platform/ui/FitCaption.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RectTransform.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"

namespace Vorsa::Framework::UI {

// Compares the caption's text and box width with those of the last fit on each update, and when
// either differs tries sizes downward from the largest, one step at a time.
void FitCaption::onUpdate() {
    auto* caption = object().getComponent<engine::ui::Text>();
    auto* rect = object().getComponent<engine::render::RectTransform>();
    if (!caption || !rect) {
        return;
    }
    const engine::render::Vec2 box = rect->size();
    // The remembered width starts at -1, so the first update fits even an empty caption.
    if (caption->text() == fitted_ && box.x == fittedWidth_) {
        return;
    }
    fitted_ = caption->text();
    fittedWidth_ = box.x;
    if (caption->style().wrap) {
        // A wrapped text shrinks until its lines fit the box's height.
        int size = largest_;
        caption->setFontSize(size);
        while (size > smallest_ && caption->preferredHeight(box.x) > box.y) {
            caption->setFontSize(--size);
        }
        return;
    }
    engine::render::TextStyle style = caption->style();
    style.size = largest_;
    // With sizes 30 to 20, a line that first fits at 27 is measured at 30, 29, 28 and 27; one that
    // fits at none ends at 20.
    while (style.size > smallest_ && engine::render::TextLayout::lineWidth(fitted_, style) > box.x) {
        --style.size;
    }
    caption->setFontSize(style.size);
}

}  // namespace Vorsa::Framework::UI
