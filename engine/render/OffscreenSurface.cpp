// The software renderer over an off-screen surface.
#include "engine/render/OffscreenSurface.h"

#include "engine/core/Log.h"
#include "engine/render/LogicalScreen.h"

#include <SDL.h>

namespace engine::render {

OffscreenSurface::OffscreenSurface() {
    // The software renderer makes its textures ARGB8888: a surface of the same layout takes opaque
    // pictures as plain row copies and blends through SDL's fast same-format path.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::error(std::string("Cannot make the off-screen drawing surface: ") + SDL_GetError());
        return;
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_);
}

std::vector<std::uint8_t> OffscreenSurface::pixels() const {
    if (!renderer_) {
        return {};
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kLogicalWidth) * kLogicalHeight * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kLogicalWidth * 4) !=
        0) {
        return {};
    }
    return out;
}

OffscreenSurface::~OffscreenSurface() {
    canvas_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    SDL_FreeSurface(surface_);
}

}  // namespace engine::render
