// Drawing labels, keeping the last layout while nothing changes.
#include "engine/toolkit/Label.h"

namespace engine::toolkit {

Label::Label() {
    style_.size = 48;
    style_.horizontal = render::HorizontalAlign::Center;
    style_.vertical = render::VerticalAlign::Middle;
    setColor(render::Color::fromBytes(0x1D, 0x2B, 0x53));
}

void Label::draw(render::Canvas& canvas) const {
    const render::Rect rect = localRect();
    render::TextLayout::reuse(layout_, text_, style_, rect.w, canvas.outputScale())
        .draw(canvas, placement(), rect, drawColor());
}

}  // namespace engine::toolkit
