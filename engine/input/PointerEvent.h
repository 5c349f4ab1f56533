// One pointer event at a logical screen position: a press, a move, a release (mouse button or
// touch) or a scroll of the wheel (positive: towards the top of the content), and what made it: a
// mouse hovers over what is under it between presses, a finger is only there while it touches.
#pragma once

#include "engine/render/Vec2.h"

namespace engine::input {

enum class PointerAction { Press, Move, Release, Scroll };
enum class PointerSource { Mouse, Touch };

struct PointerEvent {
    PointerAction action{PointerAction::Move};
    render::Vec2 position;
    float scroll{0.0f};
    PointerSource source{PointerSource::Mouse};

    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

}  // namespace engine::input
