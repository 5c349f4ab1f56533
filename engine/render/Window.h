// The app's window: an SDL window with a renderer whose logical size is the 1280x720 logical
// screen, scaled to any window size with letterbox bars, high-DPI aware, resizable, and switched
// to and from fullscreen with F11. Its events go to the engine: quit, keys (engine::Keyboard), the
// pointer and typed text (input::Input; touches and mouse alike, at logical positions), and pause
// and resume when the window is minimised or hidden and restored, or the app goes to the background
// and back on phones. Losing the keyboard focus is not a pause.
//
// The window draws through the GPU (SDL's accelerated renderer) unless OpenGL here could only be a
// software rasteriser: on a Linux desktop with no graphics device to reach (a virtual display such
// as Xvfb, a container) or with the GL driver told to rasterise in software. There SDL's own
// software renderer paints instead, the painter of headless runs and screenshots, so the pictures
// are the same; it leaves the GL driver and its compiler unloaded (tens of MiB and a good part of
// the start-up time) and keeps its pixels between frames, so that only what changed is repainted.
// A renderer named in SDL_RENDER_DRIVER is always the one used.
#pragma once

#include "engine/render/SdlCanvas.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class Engine;
}
namespace engine::input {
class Input;
}

namespace engine::render {

class Window {
  public:
    struct Options {
        std::string title{"Game"};  // a game sets its own name
        int width{1280};
        int height{720};
        bool fullscreen{false};
    };

    // Opens the window (check isOpen; failures are logged).
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool isOpen() const { return canvas_ != nullptr; }
    SdlCanvas& canvas() { return *canvas_; }
    // True when presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }

    // Handles the events that are waiting, first waiting up to waitSeconds for one to come
    // (negative: as long as it takes).
    void pumpEvents(Engine& engine, input::Input& input, double waitSeconds);
    // Shows what was painted.
    void present();
    // True when the window was uncovered or resized lately, so it must be painted even if the frame
    // did not change (for a few presents: some drivers resize the back buffer a frame late).
    bool needsRepaint() const { return repaints_ > 0; }
    void toggleFullscreen();

    // True when OpenGL could only be a software rasteriser: no GPU device node among devices (DRM's
    // dri/card* and dri/renderD*, NVIDIA's nvidia*), or alwaysSoftware (the value of
    // LIBGL_ALWAYS_SOFTWARE, or nullptr) set to anything but a false value. A devices folder that
    // cannot be read tells nothing, and then the answer is false.
    static bool glOnlyInSoftware(const std::filesystem::path& devices, const char* alwaysSoftware);

    // Told when the app pauses or resumes because of the window (sound follows it).
    std::function<void(bool paused)> pauseChanged;

  private:
    void handle(Engine& engine, input::Input& input, const SDL_Event& event);
    void setPaused(Engine& engine, bool paused);

    SDL_Window* window_{nullptr};
    SDL_Renderer* renderer_{nullptr};
    std::unique_ptr<SdlCanvas> canvas_;
    bool vsync_{false};
    void repaintSoon() { repaints_ = 3; }

    int repaints_{3};
    long long finger_{-1};  // the touch that drives the pointer
};

}  // namespace engine::render
