// The drawing interface the drawables paint through: solid fills, pictures (a source rectangle
// of the picture, tinted) and single lines of text, each placed by a Quad, and a clip rectangle.
// SdlCanvas paints with SDL; DrawList records the calls so that a frame can be compared with the
// last one and replayed.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine::render {

class Canvas {
  public:
    virtual ~Canvas() = default;

    // Fills the quad with a colour (alpha blended).
    virtual void fill(const Quad& quad, Color color) = 0;
    // Draws the source rectangle (in picture pixels) of a picture into the quad, multiplied by tint.
    virtual void drawPicture(const std::shared_ptr<const Texture>& picture, const Rect& source,
                             const Quad& quad, Color tint) = 0;
    // Draws one line of text in a font rendered at rasterSize output pixels, stretched over the quad.
    virtual void drawText(std::string_view font, int rasterSize, std::string_view text, const Quad& quad,
                          Color color) = 0;
    // Limits later drawing to a rectangle of the logical screen; none: the whole screen.
    virtual void setClip(const std::optional<Rect>& clip) = 0;
    // Output pixels per logical pixel, so that texts are rendered sharp on large windows.
    virtual float outputScale() const { return 1.0f; }
};

}  // namespace engine::render
