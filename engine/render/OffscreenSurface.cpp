// The software renderer over an off-screen surface.
#include "engine/render/OffscreenSurface.h"

#include "engine/core/Log.h"
#include "engine/render/LogicalScreen.h"

#include <SDL.h>

namespace engine::render {

OffscreenSurface::OffscreenSurface() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::error(std::string("Cannot make the off-screen drawing surface: ") + SDL_GetError());
        return;
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_);
}

OffscreenSurface::~OffscreenSurface() {
    canvas_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    SDL_FreeSurface(surface_);
}

}  // namespace engine::render
