// Scaled copies of parts of pictures.
#include "engine/render/PictureScaling.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using engine::render::scaledCopy;

// A picture whose every pixel differs from its neighbours, alpha included.
SDL_Surface* noise(int width, int height) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // A fixed seed makes the same picture on every run, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        // Rows are found through the pitch, which may be larger than width times four.
        auto* row =
            static_cast<std::uint8_t*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch;
        for (int i = 0; i < width * 4; ++i) {
            // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on.
            state = state * 1664525u + 1013904223u;
            // Takes the top byte, because the low bits of such a generator repeat after short
            // cycles.
            row[i] = static_cast<std::uint8_t>(state >> 24);
        }
    }
    return picture;
}

// The area copied out on its own, transparent where it reaches past the picture.
SDL_Surface* cutOut(SDL_Surface* picture, SDL_Rect area) {
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    // With blending on, the copy would mix the pixels with the empty target by their alpha;
    // without it all four channels arrive unchanged. The mode is set back afterwards.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    // SDL clips the area to the picture. For the area at 80, 50 of size 30 by 20 only 17 by 11
    // pixels are copied, and the rest of the new surface stays zero, which is transparent.
    SDL_BlitSurface(picture, &area, part, nullptr);
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    return part;
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    // A missing surface counts as a difference, so two failed copies do not pass as equal.
    if (!a || !b || a->w != b->w || a->h != b->h) {
        return false;
    }
    for (int y = 0; y < a->h; ++y) {
        // Compares only the visible bytes of each row, four per pixel, since the padding up to the
        // pitch may hold anything.
        if (std::memcmp(
                static_cast<const std::uint8_t*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch,
                static_cast<const std::uint8_t*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch,
                static_cast<std::size_t>(a->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// The cut-out has no neighbouring pixels to read, so equal results show that scaling in place does
// not let colours from outside the area bleed in at its edges.
TEST(PictureScaling, APartScaledWhereItLiesMatchesThePartCutOutAndScaled) {
    SDL_Surface* picture = noise(97, 61);
    ASSERT_TRUE(picture);
    struct Case {
        const char* what;
        SDL_Rect area;
        int width, height;
    };
    const Case cases[] = {
        {"the whole picture, smaller", {0, 0, 97, 61}, 70, 40},
        {"the whole picture, larger", {0, 0, 97, 61}, 150, 100},
        {"a middle part", {13, 7, 40, 30}, 25, 19},
        {"a part on the right and bottom edges", {60, 40, 37, 21}, 50, 14},
        {"a corner slice, stretched one way", {0, 50, 11, 11}, 11, 40},
        {"halved across and down, then stretched", {5, 3, 90, 56}, 20, 13},
        {"halved across only", {2, 0, 95, 61}, 30, 61},
        {"halved down to the exact size", {1, 1, 40, 60}, 40, 15},
        {"reaching past the edges", {80, 50, 30, 20}, 15, 12},
    };
    for (const Case& c : cases) {
        SDL_Surface* alone = cutOut(picture, c.area);
        SDL_Surface* expected = scaledCopy(alone, SDL_Rect{0, 0, c.area.w, c.area.h}, c.width, c.height);
        SDL_Surface* actual = scaledCopy(picture, c.area, c.width, c.height);
        // Checked before its size is read, since a null result would be dereferenced there.
        ASSERT_TRUE(actual) << c.what;
        EXPECT_EQ(actual->w, c.width) << c.what;
        EXPECT_EQ(actual->h, c.height) << c.what;
        EXPECT_TRUE(samePixels(actual, expected)) << c.what;
        // Both scaled copies belong to the caller and are freed in each round, like the cut-out.
        SDL_FreeSurface(actual);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(alone);
    }
    SDL_FreeSurface(picture);
}

}  // namespace
