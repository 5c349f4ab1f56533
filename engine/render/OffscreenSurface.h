// The headless drawing target: a 1280x720 RGBA surface painted by SDL's software renderer, the same
// painter the window uses, so screenshots need no display.
#pragma once

#include "engine/render/SdlCanvas.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::render {

class OffscreenSurface {
  public:
    OffscreenSurface();
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    // True when the surface and its renderer exist (failures are logged).
    bool isReady() const { return canvas_ != nullptr; }
    SdlCanvas& canvas() { return *canvas_; }
    // The painted pixels, RGBA, row by row (empty when the surface is not ready).
    std::vector<std::uint8_t> pixels() const;

  private:
    SDL_Surface* surface_{nullptr};
    SDL_Renderer* renderer_{nullptr};
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace engine::render
