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
#include <optional>
#include <string>

namespace {

using engine::render::Color;
using engine::render::PictureLibrary;
using engine::render::Texture;

// Writes a PNG of one colour.
void writePng(const std::filesystem::path& path, int width, int height, Color color) {
    // RGBA32 names a byte order rather than a packed integer layout, so the saved bytes run red,
    // green, blue, alpha on either endianness.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // A fatal assertion leaves only this helper, not the test that called it, and it compiles here
    // because the function returns void.
    ASSERT_TRUE(picture);
    // The null rectangle fills the whole surface. A fill stores the mapped value without blending,
    // so a colour with alpha 128 or 0 reaches the file with that alpha.
    SDL_FillRect(picture, nullptr,
                 SDL_MapRGBA(picture->format, Color::toByte(color.r), Color::toByte(color.g),
                             Color::toByte(color.b), Color::toByte(color.a)));
    // This check is not fatal, so the surface is still freed when saving fails.
    EXPECT_EQ(IMG_SavePNG(picture, path.c_str()), 0);
    SDL_FreeSurface(picture);
}

// PictureLibrary keeps its pictures in static state, shared by all tests of the process, so the
// fixture clears it at both ends. Tests reuse names such as "Dot" and "Big" with different
// contents, and a picture left over from an earlier test would answer for the new file.
class PictureTest : public ::testing::Test {
  protected:
    PictureTest() {
        // Saving a PNG does not create folders, so this one has to exist before a test calls
        // writePng.
        std::filesystem::create_directories(assets.path() / "pictures");
        PictureLibrary::clear();
    }
    // The destructor body runs before any member is destroyed, so the pictures are dropped while
    // the engine and the asset folder still exist.
    ~PictureTest() override { PictureLibrary::clear(); }

    testing_support::TempDirectory data;
    // Both folders must be declared before the engine: its configuration takes their paths, and
    // the reverse order of destruction ends the engine before its folders.
    testing_support::TempDirectory assets;
    engine::Engine world{engine::EngineConfig{data.path(), assets.path(), 1}};
};

TEST_F(PictureTest, NamedPicturesAreDecodedOnceAndShared) {
    // Width and height differ, so swapped axes would show in the size checks.
    writePng(assets.path() / "pictures" / "Dot.png", 4, 2, Color::fromBytes(10, 200, 30));
    const auto first = PictureLibrary::get("Dot");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 4);
    EXPECT_EQ(first->height(), 2);
    EXPECT_EQ(first->pixel(1, 1), Color::fromBytes(10, 200, 30));
    // This compares the handles, not the pixels: the second call has to return the very same
    // picture.
    EXPECT_EQ(PictureLibrary::get("Dot"), first);
    EXPECT_TRUE(PictureLibrary::has("Dot"));
    EXPECT_EQ(PictureLibrary::get(""), nullptr) << "no name, nothing to draw";
}

TEST_F(PictureTest, GettingAPictureReadsItsSizeOnlyAndDrawingItDecodesIt) {
    writePng(assets.path() / "pictures" / "Shown.png", 40, 30, Color::fromBytes(10, 200, 30));
    writePng(assets.path() / "pictures" / "Hidden.png", 20, 10, Color::fromBytes(200, 10, 30));
    const auto shown = PictureLibrary::get("Shown");
    const auto hidden = PictureLibrary::get("Hidden");
    ASSERT_TRUE(shown && hidden);
    EXPECT_EQ(shown->width(), 40);
    EXPECT_EQ(shown->height(), 30);
    // The size in bytes follows from the dimensions at four bytes a pixel, 40 * 30 * 4 = 4800,
    // although no pixels are held yet.
    EXPECT_EQ(shown->byteSize(), std::size_t{40} * 30 * 4);
    EXPECT_FALSE(shown->holdsPixels()) << "the size comes from the header; nothing is decoded yet";

    engine::render::OffscreenSurface surface;
    ASSERT_TRUE(surface.isReady());
    auto& canvas = surface.canvas();
    // Drawing is the step that needs pixels. Only one of the two pictures is drawn, so the other
    // shows that decoding goes picture by picture.
    canvas.drawPicture(shown, {0, 0, 40, 30}, engine::render::Quad{{0, 0, 40, 30}, 0.0f, {}, false, false},
                       Color::white());
    canvas.endFrame();
    // At 40x30 the picture still holds its pixels after the frame ends, unlike the 600x600 one in
    // the tests below.
    EXPECT_TRUE(shown->holdsPixels());
    EXPECT_FALSE(hidden->holdsPixels()) << "a picture nobody drew stays undecoded";
    EXPECT_EQ(shown->pixel(3, 3), Color::fromBytes(10, 200, 30));
    EXPECT_EQ(hidden->width(), 20);
}

TEST_F(PictureTest, AnUndecodedPictureIsDecodedToTellWhetherItIsOpaque) {
    struct Case {
        const char* name;
        Color color;
        bool opaque;
    };
    // Alpha 255 counts as opaque, while 128 and a fully clear picture do not. Each case has a name
    // of its own, so no case gets the picture of the one before.
    for (const Case& c :
         {Case{"Solid", Color::fromBytes(9, 9, 9, 255), true},
          Case{"SeeThrough", Color::fromBytes(9, 9, 9, 128), false}, Case{"Empty", Color::clear(), false}}) {
        writePng(assets.path() / "pictures" / (std::string(c.name) + ".png"), 8, 8, c.color);
        const auto picture = PictureLibrary::get(c.name);
        ASSERT_TRUE(picture) << c.name;
        // The question has to come before the holdsPixels check, because answering it is what
        // causes the decoding.
        EXPECT_EQ(picture->opaque(), c.opaque) << c.name;
        EXPECT_TRUE(picture->holdsPixels()) << c.name;
    }
}

TEST_F(PictureTest, AFileWhoseHeaderReadsButWhosePixelsDoNotIsDrawnAsTheStandInAtItsSize) {
    const auto pictures = assets.path() / "pictures";
    writePng(pictures / "Whole.png", 48, 20, Color::fromBytes(10, 200, 30));
    const auto whole = engine::Storage::readAllText(pictures / "Whole.png");
    ASSERT_TRUE(whole);
    // This is a valid picture of the same height but 60 wide instead of 48, so it decodes without
    // error and disagrees only with the size already reported.
    writePng(pictures / "Wider.png", 60, 20, Color::fromBytes(10, 200, 30));
    const auto wider = engine::Storage::readAllText(pictures / "Wider.png");
    ASSERT_TRUE(wider);

    struct Case {
        const char* name;
        std::string bytesWhenRead;                    // what the file holds when the picture is got
        std::optional<std::string> bytesWhenDecoded;  // and when it is first drawn (none: removed)
    };
    engine::render::OffscreenSurface surface;
    ASSERT_TRUE(surface.isReady());
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes in all, so the
    // first 40 bytes still tell the size but hold no pixel data. The other cases start whole and
    // change between getting and drawing. "Replaced" counts as a failed decode because its width
    // no longer matches.
    for (const Case& c :
         {Case{"Cut", whole->substr(0, 40), whole->substr(0, 40)}, Case{"Replaced", *whole, *wider},
          Case{"Emptied", *whole, ""}, Case{"Removed", *whole, std::nullopt}}) {
        // A capture for each case keeps the count of one at the end of the loop from adding up
        // over the four cases.
        testing_support::LogCapture log;
        const auto path = pictures / (std::string(c.name) + ".png");
        engine::Storage::writeAllText(path, c.bytesWhenRead);
        const auto picture = PictureLibrary::get(c.name);
        ASSERT_TRUE(picture) << c.name;
        // A readable header is enough for the library to have the picture; the failure appears
        // only when its pixels are needed.
        EXPECT_TRUE(PictureLibrary::has(c.name)) << c.name;
        EXPECT_EQ(picture->width(), 48) << c.name;
        if (c.bytesWhenDecoded) {
            engine::Storage::writeAllText(path, *c.bytesWhenDecoded);
        } else {
            std::filesystem::remove(path);
        }

        // Drawn at its own size, the picture's whole rectangle shows the checkerboard.
        auto& canvas = surface.canvas();
        // The surface is shared by all four cases. Starting each frame on black removes the
        // previous case's drawing and lets the check just past the right edge recognise untouched
        // background.
        canvas.beginFrame(std::nullopt, Color::fromBytes(0, 0, 0));
        canvas.drawPicture(picture, {0, 0, 48, 20},
                           engine::render::Quad{{0, 0, 48, 20}, 0.0f, {}, false, false}, Color::white());
        canvas.endFrame();
        const auto painted = surface.pixels();
        ASSERT_FALSE(painted.empty());
        const auto at = [&painted](int x, int y) {
            // Rows are 1280 pixels of four bytes, so (47, 19) starts at byte (19 * 1280 + 47) * 4
            // = 97468.
            const std::size_t i = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4;
            return Color::fromBytes(painted[i], painted[i + 1], painted[i + 2], painted[i + 3]);
        };
        const Color magenta = Color::fromBytes(0xE0, 0x00, 0xA0);
        // The points fit squares of 16 pixels, magenta where column plus row is even: (20, 19)
        // lies in column 1, row 1 and is magenta, while (47, 19) lies in column 2, row 1 and is
        // white.
        EXPECT_EQ(at(0, 0), magenta) << c.name;
        EXPECT_EQ(at(16, 0), Color::white()) << c.name;
        EXPECT_EQ(at(20, 19), magenta) << c.name;
        EXPECT_EQ(at(47, 19), Color::white()) << c.name << ": the whole picture is covered";
        EXPECT_EQ(at(48, 0), Color::fromBytes(0, 0, 0)) << c.name << ": and nothing beyond it";
        EXPECT_TRUE(picture->opaque()) << c.name;
        picture->releasePixels();
        EXPECT_TRUE(picture->holdsPixels()) << c.name << ": the stand-in has no file to decode again";
        EXPECT_EQ(picture->pixel(0, 0), magenta) << c.name;
        // Drawing, asking for opacity, releasing and reading a pixel may not each report the
        // failure anew.
        EXPECT_EQ(log.count(engine::LogLevel::Error, "cannot be decoded"), 1) << c.name << ": logged once";
    }
}

TEST_F(PictureTest, ALargePictureGivesUpItsPixelsOnceUploadedAndIsDecodedAgainOnlyForANewCopy) {
    writePng(assets.path() / "pictures" / "Big.png", 600, 600, Color::fromBytes(10, 200, 30));
    const auto big = PictureLibrary::get("Big");
    ASSERT_TRUE(big);
    const auto greenAt = [](const engine::render::OffscreenSurface& surface, int x, int y) {
        const auto painted = surface.pixels();
        const std::size_t i = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4;
        // The size is tested first, so an empty or short read gives false instead of reading past
        // the end.
        return painted.size() > i + 3 && painted[i] == 10 && painted[i + 1] == 200 && painted[i + 2] == 30;
    };
    // Draws the whole picture into a square of the given side and tells whether it held pixels
    // between the draw and the end of the frame. Asking after endFrame would miss a decode,
    // because the pixels are given up there.
    const auto drawAt = [&big](engine::render::SdlCanvas& canvas, float side) {
        canvas.beginFrame(std::nullopt, Color::fromBytes(0, 0, 0));
        canvas.drawPicture(big, {0, 0, 600, 600},
                           engine::render::Quad{{0, 0, side, side}, 0.0f, {}, false, false}, Color::white());
        const bool decoded = big->holdsPixels();
        canvas.endFrame();
        return decoded;
    };

    engine::render::OffscreenSurface first;
    ASSERT_TRUE(first.isReady());
    EXPECT_TRUE(drawAt(first.canvas(), 300)) << "decoded when first drawn";
    EXPECT_FALSE(big->holdsPixels()) << "given up once uploaded";
    EXPECT_TRUE(greenAt(first, 299, 299));

    EXPECT_FALSE(drawAt(first.canvas(), 300)) << "drawn again from the canvas's copy, not decoded";
    EXPECT_TRUE(greenAt(first, 150, 150));

    // A new output size (the window was resized) needs a new scaled copy: decoded again, drawn right.
    EXPECT_TRUE(drawAt(first.canvas(), 450));
    EXPECT_FALSE(big->holdsPixels());
    EXPECT_TRUE(greenAt(first, 449, 449));

    // A renderer made anew holds no copy: decoded again, drawn right.
    engine::render::OffscreenSurface second;
    ASSERT_TRUE(second.isReady());
    EXPECT_TRUE(drawAt(second.canvas(), 300));
    EXPECT_FALSE(big->holdsPixels());
    EXPECT_TRUE(greenAt(second, 299, 299));
    // A square of side 300 covers pixels 0 to 299, so (300, 300) is the first point on the
    // diagonal outside it.
    EXPECT_FALSE(greenAt(second, 300, 300)) << "at its size";
}

TEST_F(PictureTest, WhatCannotBeShownIsLoggedOnceAndReplacedByTheStandIn) {
    testing_support::LogCapture log;
    engine::Storage::writeAllText(assets.path() / "pictures" / "Broken.png", "not a picture");
    // The three names stand for no file, a file that is not a picture, and a path that leads out
    // of the pictures folder.
    for (const char* name : {"Missing", "Broken", "../Escape"}) {
        EXPECT_EQ(PictureLibrary::get(name), PictureLibrary::standIn()) << name;
        EXPECT_EQ(PictureLibrary::get(name), PictureLibrary::standIn()) << name;
        EXPECT_FALSE(PictureLibrary::has(name)) << name;
        EXPECT_EQ(log.count(engine::LogLevel::Error, std::string("Picture '") + name + "'"), 1) << name;
    }
}

TEST_F(PictureTest, PicturesLargerThanTheLimitAreRefused) {
    testing_support::LogCapture log;
    // The picture is 4097x1, few pixels in all, so it is the length of a side that is refused and
    // not the area.
    writePng(assets.path() / "pictures" / "Huge.png", Texture::kMaxSide + 1, 1, Color::white());
    EXPECT_EQ(PictureLibrary::get("Huge"), PictureLibrary::standIn());
    EXPECT_TRUE(log.contains("larger than 4096x4096"));

    // The limit is inclusive: a side of exactly 4096 is accepted.
    writePng(assets.path() / "pictures" / "Largest.png", Texture::kMaxSide, 1, Color::white());
    EXPECT_TRUE(PictureLibrary::has("Largest"));
}

TEST_F(PictureTest, AFailedDecodeKeepsTheTexturesPixels) {
    writePng(assets.path() / "pictures" / "Blue.png", 3, 3, Color::fromBytes(0, 0, 255));
    Texture texture;
    // A default texture is a single white pixel, the state that the failed load must leave
    // untouched.
    EXPECT_EQ(texture.width(), 1);
    const auto version = texture.version();
    std::string error;
    EXPECT_FALSE(texture.loadImage("garbage", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(texture.version(), version);
    EXPECT_EQ(texture.pixel(0, 0), Color::white());

    const auto bytes = engine::Storage::readAllText(assets.path() / "pictures" / "Blue.png");
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(texture.loadImage(*bytes));
    EXPECT_EQ(texture.width(), 3);
    // The version rises only with new contents, so it tells a successful load from the failed one
    // above.
    EXPECT_GT(texture.version(), version);
}

TEST_F(PictureTest, TransparentPixelsTakeTheColourOfTheirNeighbours) {
    Texture dot(3, 1, Color::clear());
    // The surface belongs to the texture and is written in place. At four bytes a pixel the middle
    // one starts at byte 4, so byte 4 is its red and byte 7 its alpha; the others stay zero.
    auto* pixels = static_cast<std::uint8_t*>(dot.surface()->pixels);
    pixels[4] = 200;  // the middle pixel: opaque red
    pixels[7] = 255;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(dot.surface(), SDL_PIXELFORMAT_RGBA32, 0);
    const auto path = assets.path() / "pictures" / "Dot.png";
    ASSERT_EQ(IMG_SavePNG(copy, path.c_str()), 0);
    SDL_FreeSurface(copy);
    const auto picture = PictureLibrary::get("Dot");
    // The alpha stays 0 and only the hidden colour changes. Averaging neighbours when scaling then
    // mixes red with red instead of darkening the edge.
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
    const auto version = big->version();
    engine::render::OffscreenSurface surface;
    ASSERT_TRUE(surface.isReady());
    auto& canvas = surface.canvas();
    const engine::render::Quad half{{0, 0, 300, 300}, 0.0f, {}, false, false};
    canvas.drawPicture(big, {0, 0, 600, 600}, half, Color::white());
    canvas.drawPicture(dot, {0, 0, 4, 2}, half, Color::white());
    EXPECT_TRUE(big->holdsPixels()) << "kept until the frame ends, for the other parts of the picture";
    canvas.endFrame();
    // The two pictures went through the same frame and differ in size: 600 * 600 * 4 = 1,440,000
    // bytes against 4 * 2 * 4 = 32.
    EXPECT_FALSE(big->holdsPixels());
    EXPECT_TRUE(dot->holdsPixels()) << "small pictures keep theirs";
    // Size and byte count must stay right while the pixels are gone.
    EXPECT_EQ(big->width(), 600);
    EXPECT_EQ(big->byteSize(), std::size_t{600} * 600 * 4);
    EXPECT_EQ(big->pixel(5, 5), Color::fromBytes(10, 200, 30)) << "decoded again";
    EXPECT_TRUE(big->holdsPixels());
    EXPECT_EQ(big->version(), version) << "the same picture: canvases keep their copies";

    // A picture made in memory has no file to decode again from.
    Texture made(800, 800, Color::white());
    // At 800x800 this is larger than the picture that gave up its pixels above, so it keeps them
    // for lack of a file and not for being small.
    made.releasePixels();
    EXPECT_TRUE(made.holdsPixels());
}

}  // namespace
