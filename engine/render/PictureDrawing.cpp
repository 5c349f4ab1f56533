// The three ways of drawing a picture.
#include "engine/render/PictureDrawing.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Turns a picture, a style and a local rectangle into canvas calls. The style's mode decides how
// source and target are cut: one piece for simple and filled pictures, up to nine for sliced ones.
// Each piece passes through here, where empty ones are dropped, the local rectangle is placed on
// screen, and a missing picture becomes a flat fill. Source rectangles are in picture pixels and
// targets in the object's own frame, so both must be cut to match.
void piece(Canvas& canvas, const std::shared_ptr<const Texture>& picture, const Rect& source,
           const Placement& at, const Rect& local, Color color) {
    if (local.w <= 0.0f || local.h <= 0.0f || source.w <= 0.0f || source.h <= 0.0f) {
        return;
    }
    if (picture) {
        canvas.drawPicture(picture, source, at.place(local), color);
    } else {
        canvas.fill(at.place(local), color);
    }
}

// Corners keep their size, edges stretch along one axis and the centre along both. The picture
// must not be null; draw() checks that before calling.
void sliced(Canvas& canvas, const std::shared_ptr<const Texture>& picture, const PictureStyle& style,
            const Placement& at, const Rect& local, Color color) {
    const float pw = static_cast<float>(picture->width());
    const float ph = static_cast<float>(picture->height());
    const Borders b{std::clamp(style.borders.left, 0.0f, pw), std::clamp(style.borders.top, 0.0f, ph),
                    std::clamp(style.borders.right, 0.0f, pw), std::clamp(style.borders.bottom, 0.0f, ph)};
    // Converts picture pixels to local units: a 30-pixel border at 1.5 pixels per unit is 20 units
    // wide. Zero or negative values count as 1 to keep the division valid.
    const float unit = style.pixelsPerUnit > 0.0f ? style.pixelsPerUnit : 1.0f;
    float left = b.left / unit;
    float right = b.right / unit;
    float top = b.top / unit;
    float bottom = b.bottom / unit;
    // A rectangle smaller than its borders shrinks the borders in proportion.
    if (left + right > local.w && left + right > 0.0f) {
        // Borders of 20 and 30 in a width of 40 give k = 0.8, so they become 16 and 24 and leave
        // no middle.
        const float k = local.w / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > local.h && top + bottom > 0.0f) {
        const float k = local.h / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // Source cuts use the borders in picture pixels, unaffected by the shrinking above, so a
    // shrunken corner still shows its whole part of the picture.
    const float sx[4] = {0.0f, b.left, pw - b.right, pw};
    const float sy[4] = {0.0f, b.top, ph - b.bottom, ph};
    float dx[4] = {local.x, local.x + left, local.right() - right, local.right()};
    float dy[4] = {local.y, local.y + top, local.bottom() - bottom, local.bottom()};
    // Unturned slices meet on whole output pixels: each shared edge is placed once, so neighbours
    // agree on it (rounding each piece's own edges can leave a pixel between them).
    if (at.rotation == 0.0f && at.scale.x != 0.0f && at.scale.y != 0.0f) {
        const float s = canvas.outputScale();
        for (float& x : dx) {
            // Goes to output pixels, rounds, and comes back to local units. With origin 10, scale
            // 1 and s = 1.5, x = 5.3 lands at 22.95, rounds to 23 and returns as about 5.33.
            x = (std::round((at.origin.x + x * at.scale.x) * s) / s - at.origin.x) / at.scale.x;
        }
        for (float& y : dy) {
            y = (std::round((at.origin.y + y * at.scale.y) * s) / s - at.origin.y) / at.scale.y;
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Neighbouring pieces read the same array entry for their common edge. Borders of zero
            // give empty pieces, which piece() skips.
            piece(canvas, picture, {sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]},
                  at, {dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]}, color);
        }
    }
}

}  // namespace

Vec2 PictureDrawing::nativeSize(const Texture& picture, const PictureStyle& style) {
    const float unit = style.pixelsPerUnit > 0.0f ? style.pixelsPerUnit : 1.0f;
    return {static_cast<float>(picture.width()) / unit, static_cast<float>(picture.height()) / unit};
}

void PictureDrawing::draw(Canvas& canvas, const std::shared_ptr<const Texture>& picture,
                          const PictureStyle& style, const Placement& at, const Rect& local, Color color) {
    if (color.a <= 0.0f) {
        return;
    }
    // Without a picture the source is a nominal 1x1, because a zero size would make piece() skip
    // the fill.
    const Rect whole{0.0f, 0.0f, picture ? static_cast<float>(picture->width()) : 1.0f,
                     picture ? static_cast<float>(picture->height()) : 1.0f};
    switch (style.mode) {
        case PictureMode::Simple:
            piece(canvas, picture, whole, at, local, color);
            break;
        case PictureMode::Sliced:
            if (picture) {
                sliced(canvas, picture, style, at, local, color);
            } else {
                piece(canvas, picture, whole, at, local, color);
            }
            break;
        case PictureMode::Filled: {
            // Clamping alone would let NaN through, so non-finite amounts count as empty.
            const float amount =
                std::isfinite(style.fillAmount) ? std::clamp(style.fillAmount, 0.0f, 1.0f) : 0.0f;
            if (style.fillDirection == FillDirection::Horizontal) {
                // Source and target shrink by the same fraction, so the picture is cut off and not
                // squeezed: 0.25 of a 200-wide rectangle shows its first 50 units.
                piece(canvas, picture, {0.0f, 0.0f, whole.w * amount, whole.h}, at,
                      {local.x, local.y, local.w * amount, local.h}, color);
            } else {
                // Keeps the end with the larger y: at 0.25 of a height of 80, the piece starts 60
                // down and is 20 high.
                piece(canvas, picture, {0.0f, whole.h * (1.0f - amount), whole.w, whole.h * amount}, at,
                      {local.x, local.y + local.h * (1.0f - amount), local.w, local.h * amount}, color);
            }
            break;
        }
    }
}

}  // namespace engine::render
