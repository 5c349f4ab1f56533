// Named pictures, decoding, the size limit and stand-ins for what cannot be shown.
#include "engine/core/Engine.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::render::Color;
using engine::render::PictureLibrary;
using engine::render::Texture;

// Writes a PNG of one colour.
void writePng(const std::filesystem::path& path, int width, int height, Color color) {
    // SDL_PIXELFORMAT_RGBA32 fixes the order of the bytes in memory as red, green, blue, alpha on
    // machines of either byte order.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // A fatal assertion inside a helper returns from the helper alone, so the calling test goes on
    // without its file and fails at its own checks.
    ASSERT_TRUE(picture);
    SDL_FillRect(picture, nullptr,
                 SDL_MapRGBA(picture->format, Color::toByte(color.r), Color::toByte(color.g),
                             Color::toByte(color.b), Color::toByte(color.a)));
    // This check is not fatal, so the surface is freed even when saving fails.
    EXPECT_EQ(IMG_SavePNG(picture, path.c_str()), 0);
    SDL_FreeSurface(picture);
}

// The library is reached through static calls and can keep pictures from one test to the next, so
// it is emptied before and after each test. Otherwise "Dot", which several tests write with
// different pixels, could come from an earlier test.
class PictureTest : public ::testing::Test {
  protected:
    PictureTest() {
        std::filesystem::create_directories(assets.path() / "pictures");
        PictureLibrary::clear();
    }
    ~PictureTest() override { PictureLibrary::clear(); }

    // The order of these members matters: the engine takes the paths of both folders, so they are
    // built first, and they outlive it because members are destroyed in reverse.
    testing_support::TempDirectory data;
    testing_support::TempDirectory assets;
    engine::Engine world{engine::EngineConfig{data.path(), assets.path(), 1}};
};

TEST_F(PictureTest, NamedPicturesAreDecodedOnceAndShared) {
    writePng(assets.path() / "pictures" / "Dot.png", 4, 2, Color::fromBytes(10, 200, 30));
    const auto first = PictureLibrary::get("Dot");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 4);
    EXPECT_EQ(first->height(), 2);
    EXPECT_EQ(first->pixel(1, 1), Color::fromBytes(10, 200, 30));
    // This compares the handles, not the pixels: a second decode would give another texture and
    // fail here even with equal colours.
    EXPECT_EQ(PictureLibrary::get("Dot"), first);
    EXPECT_TRUE(PictureLibrary::has("Dot"));
    EXPECT_EQ(PictureLibrary::get(""), nullptr) << "no name, nothing to draw";
}

// The three names fail in different ways: no file, a file that does not decode, and a name that
// climbs out of the pictures folder.
TEST_F(PictureTest, WhatCannotBeShownIsLoggedOnceAndReplacedByTheStandIn) {
    testing_support::LogCapture log;
    engine::Storage::writeAllText(assets.path() / "pictures" / "Broken.png", "not a picture");
    for (const char* name : {"Missing", "Broken", "../Escape"}) {
        EXPECT_EQ(PictureLibrary::get(name), PictureLibrary::standIn()) << name;
        EXPECT_EQ(PictureLibrary::get(name), PictureLibrary::standIn()) << name;
        EXPECT_FALSE(PictureLibrary::has(name)) << name;
        EXPECT_EQ(log.count(engine::LogLevel::Error, std::string("Picture '") + name + "'"), 1) << name;
    }
}

TEST_F(PictureTest, PicturesLargerThanTheLimitAreRefused) {
    testing_support::LogCapture log;
    // One pixel too wide is enough, and a height of 1 keeps the file tiny: 4097 x 1 pixels of 4
    // bytes are about 16 KB.
    writePng(assets.path() / "pictures" / "Huge.png", Texture::kMaxSide + 1, 1, Color::white());
    EXPECT_EQ(PictureLibrary::get("Huge"), PictureLibrary::standIn());
    EXPECT_TRUE(log.contains("larger than 4096x4096"));

    // The limit is inclusive: a side of exactly kMaxSide is accepted.
    writePng(assets.path() / "pictures" / "Largest.png", Texture::kMaxSide, 1, Color::white());
    EXPECT_TRUE(PictureLibrary::has("Largest"));
}

TEST_F(PictureTest, AFailedDecodeKeepsTheTexturesPixels) {
    writePng(assets.path() / "pictures" / "Blue.png", 3, 3, Color::fromBytes(0, 0, 255));
    Texture texture;
    // A new texture is one white pixel, which gives the failed decode below something to preserve.
    EXPECT_EQ(texture.width(), 1);
    const auto version = texture.version();
    std::string error;
    EXPECT_FALSE(texture.loadImage("garbage", &error));
    EXPECT_FALSE(error.empty());
    // The version moves only when the pixels are replaced, so whoever compares versions does not
    // copy unchanged pixels again.
    EXPECT_EQ(texture.version(), version);
    EXPECT_EQ(texture.pixel(0, 0), Color::white());

    const auto bytes = engine::Storage::readAllText(assets.path() / "pictures" / "Blue.png");
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(texture.loadImage(*bytes));
    EXPECT_EQ(texture.width(), 3);
    EXPECT_GT(texture.version(), version);
}

// When a picture is scaled with smoothing, the colour of transparent pixels mixes into the edge,
// so black ones would leave a dark fringe.
TEST_F(PictureTest, TransparentPixelsTakeTheColourOfTheirNeighbours) {
    Texture dot(3, 1, Color::clear());
    auto* pixels = static_cast<std::uint8_t*>(dot.surface()->pixels);
    // With four bytes a pixel, x = 1 starts at byte 4: red is 4 + 0 and alpha is 4 + 3 = 7. There
    // is one row, so the surface's pitch does not enter.
    pixels[4] = 200;  // the middle pixel: opaque red
    pixels[7] = 255;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(dot.surface(), SDL_PIXELFORMAT_RGBA32, 0);
    const auto path = assets.path() / "pictures" / "Dot.png";
    ASSERT_EQ(IMG_SavePNG(copy, path.c_str()), 0);
    SDL_FreeSurface(copy);
    // The PNG holds transparent pixels on both sides of the red one; the neighbour's colour has
    // been spread by the time the library hands the picture out.
    const auto picture = PictureLibrary::get("Dot");
    EXPECT_EQ(picture->pixel(0, 0), Color::fromBytes(200, 0, 0, 0))
        << "still transparent, but red, not black";
    EXPECT_EQ(picture->pixel(1, 0), Color::fromBytes(200, 0, 0, 255));
}

TEST_F(PictureTest, LargePicturesGiveUpTheirPixelsOnceUploadedAndDecodeThemAgainWhenAsked) {
    writePng(assets.path() / "pictures" / "Big.png", 600, 600, Color::fromBytes(10, 200, 30));
    writePng(assets.path() / "pictures" / "Dot.png", 4, 2, Color::fromBytes(200, 10, 30));
    const auto big = PictureLibrary::get("Big");
    const auto dot = PictureLibrary::get("Dot");
    ASSERT_TRUE(big && dot);
    // Taken before drawing, so that the comparison at the end spans the upload, the release and
    // the second decode.
    const auto version = big->version();
    engine::render::OffscreenSurface surface;
    ASSERT_TRUE(surface.isReady());
    auto& canvas = surface.canvas();
    const engine::render::Quad half{{0, 0, 300, 300}, 0.0f, {}, false, false};
    // Drawing alone must not release the pixels: a frame may draw several parts of one picture,
    // and each may still need them.
    canvas.drawPicture(big, {0, 0, 600, 600}, half, Color::white());
    canvas.drawPicture(dot, {0, 0, 4, 2}, half, Color::white());
    EXPECT_TRUE(big->holdsPixels()) << "kept until the frame ends, for the other parts of the picture";
    canvas.endFrame();
    EXPECT_FALSE(big->holdsPixels());
    EXPECT_TRUE(dot->holdsPixels()) << "small pictures keep theirs";
    EXPECT_EQ(big->width(), 600);
    // The size is still reported in full, 600 * 600 * 4 = 1,440,000 bytes, although the pixels
    // were given up at the end of the frame.
    EXPECT_EQ(big->byteSize(), std::size_t{600} * 600 * 4);
    EXPECT_EQ(big->pixel(5, 5), Color::fromBytes(10, 200, 30)) << "decoded again";
    EXPECT_TRUE(big->holdsPixels());
    EXPECT_EQ(big->version(), version) << "the same picture: canvases keep their copies";

    // A picture made in memory has no file to decode again from.
    Texture made(800, 800, Color::white());
    // At 800x800 this is larger than the picture released above, so its size is not what makes it
    // keep its pixels.
    made.releasePixels();
    EXPECT_TRUE(made.holdsPixels());
}

}  // namespace
