// A window-like output for tests: SDL's software renderer over a surface of any size, with the
// logical screen letterboxed and scaled into it as the window's renderer does after a resize.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/SdlCanvas.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace testing_support {

class ScaledOutput {
  public:
    ScaledOutput(int width, int height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_) {
            SDL_RenderSetLogicalSize(renderer_, engine::render::kLogicalWidth,
                                     engine::render::kLogicalHeight);
            canvas_ = std::make_unique<engine::render::SdlCanvas>(renderer_);
        }
    }
    ~ScaledOutput() {
        canvas_.reset();
        if (renderer_) {
            SDL_DestroyRenderer(renderer_);
        }
        SDL_FreeSurface(surface_);
    }
    ScaledOutput(const ScaledOutput&) = delete;
    ScaledOutput& operator=(const ScaledOutput&) = delete;

    // The canvas, or nullptr when SDL could not make the output.
    engine::render::SdlCanvas* canvas() { return canvas_.get(); }
    // The colour of an output pixel (opaque black outside the surface).
    engine::render::Color pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
            return engine::render::Color::black();
        }
        std::uint32_t value = 0;
        std::memcpy(&value,
                    static_cast<const std::uint8_t*>(surface_->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface_->pitch + static_cast<std::ptrdiff_t>(x) * 4,
                    sizeof value);
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;
        SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
        return engine::render::Color::fromBytes(r, g, b, a);
    }
    bool samePixels(const ScaledOutput& other) const {
        return surface_->h == other.surface_->h && surface_->pitch == other.surface_->pitch &&
               std::memcmp(
                   surface_->pixels, other.surface_->pixels,
                   static_cast<std::size_t>(surface_->pitch) * static_cast<std::size_t>(surface_->h)) == 0;
    }

  private:
    SDL_Surface* surface_{nullptr};
    SDL_Renderer* renderer_{nullptr};
    std::unique_ptr<engine::render::SdlCanvas> canvas_;
};

}  // namespace testing_support
