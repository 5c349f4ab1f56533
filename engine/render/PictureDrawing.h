// Draws a picture into a rectangle in one of three ways: stretched whole (Simple), as nine slices
// whose corners keep their size while the middle stretches (Sliced: borders in picture pixels,
// shown at pixelsPerUnit picture pixels per logical pixel), or cut to a fill amount (Filled: from the
// left edge, or from the bottom edge up). Without a picture the rectangle is filled with the colour.
#pragma once

#include "engine/render/Canvas.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/Placement.h"

#include <memory>

namespace engine::render {

enum class PictureMode { Simple, Sliced, Filled };
enum class FillDirection { Horizontal, Vertical };

// Slice borders in picture pixels.
struct Borders {
    float left{0.0f};
    float top{0.0f};
    float right{0.0f};
    float bottom{0.0f};
};

struct PictureStyle {
    PictureMode mode{PictureMode::Simple};
    Borders borders;
    float pixelsPerUnit{kPicturePixelsPerUnit};
    FillDirection fillDirection{FillDirection::Horizontal};
    float fillAmount{1.0f};  // 0..1, for Filled
};

class PictureDrawing {
  public:
    // Draws picture (or a plain fill when null) into the local rectangle of a placed frame.
    static void draw(Canvas& canvas, const std::shared_ptr<const Texture>& picture, const PictureStyle& style,
                     const Placement& at, const Rect& local, Color color);
    // The size a picture shows at natively: its pixels over the style's pixels per unit.
    static Vec2 nativeSize(const Texture& picture, const PictureStyle& style);
};

}  // namespace engine::render
