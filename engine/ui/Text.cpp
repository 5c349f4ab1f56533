// Drawing and measuring engine UI texts, keeping the last layout while nothing changes.
#include "engine/ui/Text.h"

namespace engine::ui {

// Sets the default style, then measures and draws through TextLayout::reuse, which gets the text,
// style, width and scale on each call.
Text::Text() {
    style_.richText = true;
    style_.size = 28;
    setColor(render::Color::fromBytes(0x1D, 0x2B, 0x53));
}

void Text::setAlignment(render::HorizontalAlign horizontal, render::VerticalAlign vertical) {
    style_.horizontal = horizontal;
    style_.vertical = vertical;
}

float Text::preferredHeight() const {
    return preferredHeight(localRect().w);
}

float Text::preferredHeight(float width) const {
    // Measuring has its own slot because its scale can differ from drawing's; with one shared slot
    // the two could keep replacing each other's layout.
    return render::TextLayout::reuse(measured_, text_, style_, width, 1.0f).height();
}

void Text::draw(render::Canvas& canvas) const {
    const render::Rect rect = localRect();
    render::TextLayout::reuse(drawn_, text_, style_, rect.w, canvas.outputScale())
        .draw(canvas, placement(), rect, drawColor());
}

}  // namespace engine::ui
