// Clips everything drawn below its object (the object's own drawables included) to the screen
// bounds of the object's rectangle, as the viewport of a scroll view needs. Masks inside masks
// clip to the overlap of both.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine::render {

class RectMask : public Component {
  public:
    // The clip rectangle on screen.
    Rect clipRect() const;
};

}  // namespace engine::render
