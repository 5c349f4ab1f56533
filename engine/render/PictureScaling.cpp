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

// Halves the width, the height or both of an area of source with averages of the pixels that merge.
SDL_Surface* halved(const SDL_Surface* source, const SDL_Rect& area, bool across, bool down) {
    const int width = across ? area.w / 2 : area.w;
    const int height = down ? area.h / 2 : area.h;
    SDL_Surface* out = makeSurface(width, height);
    if (!out) {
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
                                   static_cast<std::ptrdiff_t>(area.y + y * stepY + dy) * source->pitch +
                                   static_cast<std::ptrdiff_t>(area.x + x * stepX) * 4;
                for (int dx = 0; dx < stepX; ++dx) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += from[dx * 4 + c];
                    }
                }
            }
            for (int c = 0; c < 4; ++c) {
                row[x * 4 + c] = static_cast<std::uint8_t>((sum[c] + static_cast<unsigned>(count) / 2) /
                                                           static_cast<unsigned>(count));
            }
        }
    }
    return out;
}

// A copy of an area of source at its own size, transparent where the area reaches past source.
SDL_Surface* copied(SDL_Surface* source, const SDL_Rect& area) {
    SDL_Surface* part = makeSurface(area.w, area.h);
    if (!part) {
        return nullptr;
    }
    SDL_Rect from = area;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(source, &mode);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, &from, part, nullptr);
    SDL_SetSurfaceBlendMode(source, mode);
    return part;
}

}  // namespace

SDL_Surface* scaledCopy(SDL_Surface* source, const SDL_Rect& area, int width, int height) {
    if (!source || width <= 0 || height <= 0 || area.w <= 0 || area.h <= 0) {
        return nullptr;
    }
    // An area inside the picture is read where it lies: the first halving or the stretch reads it
    // there, so a large picture is not copied whole before it is scaled down. An area reaching past
    // the picture's edges is copied out first.
    if (area.x < 0 || area.y < 0 || area.x + area.w > source->w || area.y + area.h > source->h) {
        SDL_Surface* alone = copied(source, area);
        SDL_Surface* out = alone ? scaledCopy(alone, SDL_Rect{0, 0, area.w, area.h}, width, height) : nullptr;
        SDL_FreeSurface(alone);
        return out;
    }
    SDL_Rect from = area;
    SDL_Surface* part = nullptr;  // the last halving, when there was one
    while (from.w >= 2 * width || from.h >= 2 * height) {
        SDL_Surface* next = halved(part ? part : source, from, from.w >= 2 * width, from.h >= 2 * height);
        SDL_FreeSurface(part);
        part = next;
        if (!part) {
            return nullptr;
        }
        from = SDL_Rect{0, 0, part->w, part->h};
    }
    if (from.w == width && from.h == height) {
        return part ? part : copied(source, from);
    }
    SDL_Surface* out = makeSurface(width, height);
    if (out && SDL_SoftStretchLinear(part ? part : source, &from, out, nullptr) != 0) {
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
