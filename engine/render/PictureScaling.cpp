// 2x2 averages and SDL's bilinear stretch over RGBA32 surfaces.
#include "engine/render/PictureScaling.h"

#include <SDL.h>

#include <cstdint>

namespace engine::render {
namespace {

// Scales a region of an RGBA32 surface to a target size, and tests surfaces for full opacity.
// scaledCopy copies the region into a surface of its own, halves each axis while it is at least
// twice its target, and leaves what remains, enlargement included, to one bilinear stretch. Each
// halving frees its input and hands back a new surface, so the caller ends up with a single
// surface to free.
SDL_Surface* makeSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

// Halves the width, the height or both with averages of the pixels that merge; frees source.
SDL_Surface* halved(SDL_Surface* source, bool across, bool down) {
    // The division drops the last column or row of an odd size: a width of 5 gives 2, and the
    // fifth column is not read.
    const int width = across ? source->w / 2 : source->w;
    const int height = down ? source->h / 2 : source->h;
    SDL_Surface* out = makeSurface(width, height);
    if (!out) {
        SDL_FreeSurface(source);
        return nullptr;
    }
    const int stepX = across ? 2 : 1;
    const int stepY = down ? 2 : 1;
    const int count = stepX * stepY;
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < width; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < stepY; ++dy) {
                const auto* from = static_cast<const std::uint8_t*>(source->pixels) +
                                   static_cast<std::ptrdiff_t>(y * stepY + dy) * source->pitch +
                                   static_cast<std::ptrdiff_t>(x) * stepX * 4;
                for (int dx = 0; dx < stepX; ++dx) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += from[dx * 4 + c];
                    }
                }
            }
            for (int c = 0; c < 4; ++c) {
                // Adding half the count rounds to the nearest value: four samples with a sum of 10
                // give (10 + 2) / 4 = 3.
                row[x * 4 + c] = static_cast<std::uint8_t>((sum[c] + static_cast<unsigned>(count) / 2) /
                                                           static_cast<unsigned>(count));
            }
        }
    }
    SDL_FreeSurface(source);
    return out;
}

}  // namespace

SDL_Surface* scaledCopy(SDL_Surface* source, const SDL_Rect& area, int width, int height) {
    if (!source || width <= 0 || height <= 0 || area.w <= 0 || area.h <= 0) {
        return nullptr;
    }
    SDL_Surface* part = makeSurface(area.w, area.h);
    if (!part) {
        return nullptr;
    }
    SDL_Rect from = area;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(source, &mode);
    // Without blending the blit copies alpha unchanged instead of mixing the pixels into the empty
    // target. The source belongs to the caller, so its own mode is put back afterwards.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, &from, part, nullptr);
    SDL_SetSurfaceBlendMode(source, mode);
    // A width of 1000 for a target of 120 goes to 500, 250 and 125, then stops because 125 is
    // below 240. A failed halving returns null, which also ends the loop.
    while (part && (part->w >= 2 * width || part->h >= 2 * height)) {
        part = halved(part, part->w >= 2 * width, part->h >= 2 * height);
    }
    if (!part || (part->w == width && part->h == height)) {
        return part;
    }
    SDL_Surface* out = makeSurface(width, height);
    if (out && SDL_SoftStretchLinear(part, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(part);
    return out;
}

bool isOpaque(SDL_Surface* surface) {
    if (!surface) {
        return false;
    }
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            // Byte 3 of an RGBA32 pixel is its alpha on every byte order.
            if (row[x * 4 + 3] != 0xFF) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine::render
