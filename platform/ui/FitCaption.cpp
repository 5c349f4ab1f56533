// Shrinking a caption's font to its box.
#include "platform/ui/FitCaption.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RectTransform.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"

namespace Vorsa::Framework::UI {

void FitCaption::onUpdate() {
    auto* caption = object().getComponent<engine::ui::Text>();
    auto* rect = object().getComponent<engine::render::RectTransform>();
    if (!caption || !rect) {
        return;
    }
    const float width = rect->size().x;
    if (caption->text() == fitted_ && width == fittedWidth_) {
        return;
    }
    fitted_ = caption->text();
    fittedWidth_ = width;
    engine::render::TextStyle style = caption->style();
    style.size = largest_;
    while (style.size > smallest_ && engine::render::TextLayout::lineWidth(fitted_, style) > width) {
        --style.size;
    }
    caption->setFontSize(style.size);
}

}  // namespace Vorsa::Framework::UI
