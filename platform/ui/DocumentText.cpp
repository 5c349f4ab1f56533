// Laying a long document out once per change and drawing only its visible lines.
#include "platform/ui/DocumentText.h"

#include "engine/core/SceneObject.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Vorsa::Framework::UI {
namespace {

// How much of the document the automation tree shows.
constexpr std::size_t kShownBytes = 160;

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

DocumentText::DocumentText() {
    style().richText = false;
    style().wrap = true;
    setRaycastTarget(false);
}

const engine::render::TextLayout& DocumentText::Layout(float scale) const {
    const float width = std::max(1.0f, localRect().w - 2.0f * padding);
    if (!layout_ || !layout_->matches(text(), style(), width, scale)) {
        layout_.emplace(text(), style(), width, scale);
        ++layouts_;
    }
    return *layout_;
}

float DocumentText::Refresh() {
    const float height = Layout(scale_).size().y + 2.0f * padding;
    if (engine::render::RectTransform* rect = rectTransform(); rect && rect->size().y != height) {
        rect->setSize({rect->size().x, height});
    }
    return height;
}

int DocumentText::LineCount() const {
    return layout_ ? layout_->lineCount() : 0;
}

engine::render::Rect DocumentText::VisibleArea() const {
    engine::render::Rect area = engine::render::logicalScreen();
    for (const engine::SceneObject* at = &object(); at; at = at->parent()) {
        if (const auto* mask = at->getComponent<engine::render::RectMask>(); mask && mask->enabled()) {
            area = area.intersection(mask->clipRect());
        }
    }
    return area;
}

void DocumentText::draw(engine::render::Canvas& canvas) const {
    drawnLines_ = 0;
    const engine::render::Color color = drawColor();
    if (text().empty() || color.a <= 0.0f) {
        return;
    }
    scale_ = canvas.outputScale() > 0.0f ? canvas.outputScale() : 1.0f;
    const engine::render::TextLayout& layout = Layout(scale_);
    const engine::render::Placement at = placement();
    const engine::render::Rect rect = localRect();
    const float left = rect.x + padding;
    const float top = rect.y + padding;
    const int rasterSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(style().size) * scale_)));

    // Lines are stored top to bottom: find the first and last that reach into the visible area.
    const auto& runs = layout.runs();
    auto first = runs.begin();
    auto last = runs.end();
    if (at.rotation == 0.0f && at.scale.y > 0.0f) {
        const engine::render::Rect visible = VisibleArea();
        const float visibleTop = (visible.y - at.origin.y) / at.scale.y - top;
        const float visibleBottom = (visible.bottom() - at.origin.y) / at.scale.y - top;
        first = std::partition_point(runs.begin(), runs.end(),
                                     [visibleTop](const auto& run) { return run.y + run.h < visibleTop; });
        last = std::partition_point(first, runs.end(),
                                    [visibleBottom](const auto& run) { return run.y <= visibleBottom; });
    }
    for (auto run = first; run != last; ++run) {
        canvas.drawText(style().font, rasterSize, run->text,
                        at.place({left + run->x, top + run->y, run->w, run->h}), color);
        ++drawnLines_;
    }
}

std::optional<std::string> DocumentText::displayText() const {
    if (text().size() <= kShownBytes) {
        return text();
    }
    std::size_t cut = kShownBytes;
    while (cut > 0 && isContinuationByte(text()[cut])) {
        --cut;
    }
    return text().substr(0, cut) + "\u2026";
}

}  // namespace Vorsa::Framework::UI
