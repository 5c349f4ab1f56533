// Nine slices and fills, as recorded on a canvas and as painted.
#include "engine/render/DrawList.h"
#include "engine/render/PictureDrawing.h"
#include "engine/render/Texture.h"
#include "tests/support/ScaledOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using engine::render::DrawList;
using engine::render::PictureDrawing;
using engine::render::PictureStyle;
using engine::render::Rect;

// Whole output pixels at a scale (a tolerance far below a pixel).
bool onPixelEdge(float logical, float scale) {
    // At scale 0.9375, logical 16 falls on output pixel 15 and passes, while logical 10 falls on
    // 9.375, which is 0.375 away from an edge. The tolerance absorbs float rounding from dividing
    // by the scale and multiplying again.
    return std::abs(logical * scale - std::round(logical * scale)) < 1e-3f;
}

// If each slice rounded its own position and size separately, neighbours could end up a pixel
// apart or overlapping. The recorded commands show the edges before anything is painted.
TEST(PictureDrawing, NineSlicesShareEveryEdgeOnAWholeOutputPixel) {
    const auto picture = std::make_shared<engine::render::Texture>(30, 30, engine::render::Color::white());
    PictureStyle style;
    style.mode = engine::render::PictureMode::Sliced;
    style.borders = {10.0f, 10.0f, 10.0f, 10.0f};
    // A fractional ratio keeps the borders from falling on whole pixels by themselves.
    style.pixelsPerUnit = 1.37f;
    for (const float scale : {1.0f, 0.9375f, 1.5f}) {
        DrawList list(scale);
        // The origin and the rectangle are fractional as well: at scale 1 the left edge is at
        // 954.37 - 302.1 = 652.27, so draw() must round to meet the test.
        const engine::render::Placement at{{954.37f, 386.11f}, {1.0f, 1.0f}, 0.0f};
        PictureDrawing::draw(list, picture, style, at, {-302.1f, -25.85f, 604.2f, 51.7f},
                             engine::render::Color::white());
        const auto& pieces = list.commands();
        // Asserted, not just expected, because the loops below index up to piece 8.
        ASSERT_EQ(pieces.size(), 9u);
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t column = 0; column < 3; ++column) {
                // The pieces are read row by row, three to a row, so a change in the order in
                // which draw() records them would break this index.
                const Rect& piece = pieces[row * 3 + column].quad.rect;
                EXPECT_TRUE(onPixelEdge(piece.x, scale) && onPixelEdge(piece.right(), scale) &&
                            onPixelEdge(piece.y, scale) && onPixelEdge(piece.bottom(), scale))
                    << "piece " << row << "," << column << " at scale " << scale;
                if (column > 0) {
                    const Rect& left = pieces[row * 3 + column - 1].quad.rect;
                    // Both sides are already known to lie on pixel edges; rounding to integers
                    // makes the comparison exact despite tiny float differences.
                    EXPECT_EQ(std::lround(left.right() * scale), std::lround(piece.x * scale));
                }
            }
        }
    }
}

TEST(PictureDrawing, NineSlicesPaintedAtScalesThatSplitLogicalPixelsLeaveNoGapBetweenThem) {
    using engine::render::Color;
    // One plain colour, so any pixel inside the picture must match it exactly, whichever slice
    // painted it.
    const auto picture = std::make_shared<engine::render::Texture>(30, 30, Color::fromBytes(200, 0, 0));
    PictureStyle style;
    style.mode = engine::render::PictureMode::Sliced;
    style.borders = {10.0f, 10.0f, 10.0f, 10.0f};
    style.pixelsPerUnit = 1.37f;
    // Symmetric about the origin: -150.3 plus 300.6 is 150.3. The origin is therefore the centre,
    // and lines through it cross all three columns or rows of slices.
    const Rect local{-150.3f, -46.7f, 300.6f, 93.4f};
    for (const auto& [width, height] : {std::pair{900, 600}, std::pair{1000, 563}, std::pair{1111, 625},
                                        std::pair{1919, 1080}, std::pair{1280, 720}}) {
        testing_support::ScaledOutput output(width, height);
        ASSERT_TRUE(output.canvas());
        auto& canvas = *output.canvas();
        for (const engine::render::Vec2 origin :
             {engine::render::Vec2{413.0f, 211.0f}, {290.37f, 398.61f}, {640.5f, 500.25f}, {100.0f, 80.0f}}) {
            // Each origin starts from a black frame, so red from the previous origin cannot fill a
            // gap.
            canvas.beginFrame(std::nullopt, Color::black());
            PictureDrawing::draw(canvas, picture, style,
                                 engine::render::Placement{origin, {1.0f, 1.0f}, 0.0f}, local,
                                 Color::white());
            // The frame is ended before any pixel is read back.
            canvas.endFrame();
            // Across the middle row and down the middle column, every pixel from the first red one
            // to the last is red: no background between the slices.
            const float scale = canvas.outputScale();
            // The logical screen is centred in the output, so half of the spare width is added
            // before the scaled origin. For 900 by 600 at scale 0.703125 there is none to the
            // side, and 413 becomes 290; downwards, 46.875 spare plus 148.36 gives row 195.
            const int midX =
                static_cast<int>((static_cast<float>(width) - 1280.0f * scale) / 2.0f + origin.x * scale);
            const int midY =
                static_cast<int>((static_cast<float>(height) - 720.0f * scale) / 2.0f + origin.y * scale);
            const auto red = [&output](int x, int y) {
                // An exact match, so an edge pixel blended with the black ground counts as a gap
                // too.
                return output.pixel(x, y) == Color::fromBytes(200, 0, 0);
            };
            int gaps = 0;
            for (const bool across : {true, false}) {
                const int length = across ? width : height;
                // -1 means that no red has been found yet; zero would not do, since it is a valid
                // pixel.
                int first = -1;
                int last = -1;
                for (int i = 0; i < length; ++i) {
                    if (across ? red(i, midY) : red(midX, i)) {
                        // The first hit is kept while the last moves on, so the pair spans the
                        // picture even if there are holes in between.
                        first = first < 0 ? i : first;
                        last = i;
                    }
                }
                // Without any red the loop below would start at -1, outside the output, and a
                // picture that was not drawn could pass as one without gaps.
                ASSERT_GE(first, 0) << width << "x" << height;
                for (int i = first; i <= last; ++i) {
                    // Adds one for each pixel that is not red between the ends; the ground outside
                    // them is not counted.
                    gaps += across ? !red(i, midY) : !red(midX, i);
                }
            }
            EXPECT_EQ(gaps, 0) << width << "x" << height << " at " << origin.x << "," << origin.y;
        }
    }
}

// A quarter of a 100 by 40 picture is 25 columns from the left, or 10 rows from the bottom, and
// the target is cut by the same share, so the picture is not squeezed.
TEST(PictureDrawing, FillsCutThePictureFromTheLeftOrFromTheBottom) {
    const auto picture = std::make_shared<engine::render::Texture>(100, 40, engine::render::Color::white());
    PictureStyle style;
    style.mode = engine::render::PictureMode::Filled;
    style.fillAmount = 0.25f;
    const engine::render::Placement at{{0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f};
    // One list collects all three draws, so a command recorded by the empty fill would show in the
    // count.
    DrawList list;
    PictureDrawing::draw(list, picture, style, at, {0.0f, 0.0f, 200.0f, 80.0f},
                         engine::render::Color::white());
    style.fillDirection = engine::render::FillDirection::Vertical;
    PictureDrawing::draw(list, picture, style, at, {0.0f, 0.0f, 200.0f, 80.0f},
                         engine::render::Color::white());
    style.fillAmount = 0.0f;
    PictureDrawing::draw(list, picture, style, at, {0.0f, 0.0f, 200.0f, 80.0f},
                         engine::render::Color::white());
    ASSERT_EQ(list.commands().size(), 2u) << "an empty fill draws nothing";
    EXPECT_EQ(list.commands()[0].source, (Rect{0, 0, 25, 40}));
    EXPECT_EQ(list.commands()[0].quad.rect, (Rect{0, 0, 50, 80}));
    // Filling from the bottom, with y running down, starts the source at 40 - 10 = 30 and the
    // target at 80 - 20 = 60.
    EXPECT_EQ(list.commands()[1].source, (Rect{0, 30, 100, 10}));
    EXPECT_EQ(list.commands()[1].quad.rect, (Rect{0, 60, 200, 20}));
}

}  // namespace
