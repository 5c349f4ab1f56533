// Nine slices and fills, as recorded on a canvas.
#include "engine/render/DrawList.h"
#include "engine/render/PictureDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::render::DrawList;
using engine::render::PictureDrawing;
using engine::render::PictureStyle;
using engine::render::Rect;

// Whole output pixels at a scale (a tolerance far below a pixel).
bool onPixelEdge(float logical, float scale) {
    // The distance to the nearest whole number is taken in output pixels: 10 at scale 1.5 is 15
    // and passes, 10.5 is 15.75 and fails.
    return std::abs(logical * scale - std::round(logical * scale)) < 1e-3f;
}

TEST(PictureDrawing, NineSlicesShareEveryEdgeOnAWholeOutputPixel) {
    const auto picture = std::make_shared<engine::render::Texture>(30, 30, engine::render::Color::white());
    PictureStyle style;
    style.mode = engine::render::PictureMode::Sliced;
    style.borders = {10.0f, 10.0f, 10.0f, 10.0f};
    // This value, the position and the size below are fractions on purpose of the check: at scale
    // 1 the picture would run from x 652.27 to 1256.47, so edges land on whole pixels only if the
    // drawing rounds them.
    style.pixelsPerUnit = 1.37f;
    for (const float scale : {1.0f, 0.9375f, 1.5f}) {
        DrawList list(scale);
        const engine::render::Placement at{{954.37f, 386.11f}, {1.0f, 1.0f}, 0.0f};
        PictureDrawing::draw(list, picture, style, at, {-302.1f, -25.85f, 604.2f, 51.7f},
                             engine::render::Color::white());
        const auto& pieces = list.commands();
        // The pieces come row by row, three to a row, which the index row * 3 + column below
        // depends on.
        ASSERT_EQ(pieces.size(), 9u);
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t column = 0; column < 3; ++column) {
                const Rect& piece = pieces[row * 3 + column].quad.rect;
                EXPECT_TRUE(onPixelEdge(piece.x, scale) && onPixelEdge(piece.right(), scale) &&
                            onPixelEdge(piece.y, scale) && onPixelEdge(piece.bottom(), scale))
                    << "piece " << row << "," << column << " at scale " << scale;
                if (column > 0) {
                    const Rect& left = pieces[row * 3 + column - 1].quad.rect;
                    // Both edges must round to the same output pixel. A difference of one would
                    // show as a gap or a doubled line between neighbours.
                    EXPECT_EQ(std::lround(left.right() * scale), std::lround(piece.x * scale));
                }
            }
        }
    }
}

// A quarter from the left takes 25 of 100 picture columns and 50 of 200 units. From the bottom it
// takes 10 of 40 rows, starting at row 30, and 20 of 80 units, starting at 60; y grows downwards
// in both.
TEST(PictureDrawing, FillsCutThePictureFromTheLeftOrFromTheBottom) {
    const auto picture = std::make_shared<engine::render::Texture>(100, 40, engine::render::Color::white());
    PictureStyle style;
    style.mode = engine::render::PictureMode::Filled;
    style.fillAmount = 0.25f;
    const engine::render::Placement at{{0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f};
    // The three draws go into this one list, so its size at the end also tells that the last one
    // added nothing.
    DrawList list;
    PictureDrawing::draw(list, picture, style, at, {0.0f, 0.0f, 200.0f, 80.0f},
                         engine::render::Color::white());
    style.fillDirection = engine::render::FillDirection::Vertical;
    PictureDrawing::draw(list, picture, style, at, {0.0f, 0.0f, 200.0f, 80.0f},
                         engine::render::Color::white());
    // The direction is still vertical here. An amount of 0 must leave out the command altogether
    // and not record one of zero height.
    style.fillAmount = 0.0f;
    PictureDrawing::draw(list, picture, style, at, {0.0f, 0.0f, 200.0f, 80.0f},
                         engine::render::Color::white());
    ASSERT_EQ(list.commands().size(), 2u) << "an empty fill draws nothing";
    EXPECT_EQ(list.commands()[0].source, (Rect{0, 0, 25, 40}));
    EXPECT_EQ(list.commands()[0].quad.rect, (Rect{0, 0, 50, 80}));
    EXPECT_EQ(list.commands()[1].source, (Rect{0, 30, 100, 10}));
    EXPECT_EQ(list.commands()[1].quad.rect, (Rect{0, 60, 200, 20}));
}

}  // namespace
