// Everything the player sees, hears and touches, for one engine: the pointer and text input, the
// sound system, the renderer and, in a window, the window itself. It hooks into the engine's frame:
// the input stage applies the queued pointer and text events, the UI stage
// hands them to the controls (PointerRouter), the draw stage paints the window when the picture
// changed. Headless, nothing is painted until a screenshot is asked for, sounds only go to the
// sound log (audio::HeadlessAudio) and web addresses are logged instead of opened.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/PointerRouter.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {
class AutomationSession;
class Engine;
}  // namespace engine

namespace engine::ui {

class Presentation {
  public:
    enum class Mode { Headless, Window };
    struct Options {
        Mode mode{Mode::Headless};
        bool sound{true};  // in a window: play sound (false: log it as headless runs do)
        render::Window::Options window;
    };

    // A headless presentation.
    explicit Presentation(Engine& engine);
    Presentation(Engine& engine, const Options& options);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    input::Input& input() { return input_; }
    audio::Audio& audio() { return *audio_; }
    render::Renderer& renderer() { return renderer_; }
    PointerRouter& router() { return router_; }
    // The sound log when sounds are logged rather than played, else nullptr.
    audio::HeadlessAudio* soundLog() const { return soundLog_; }
    // The window, or nullptr when headless or when it could not open.
    render::Window* window() { return window_ && window_->isOpen() ? window_.get() : nullptr; }

    // Paints the current frame off screen and writes it to a PNG file (in either mode).
    bool screenshot(const std::filesystem::path& file);
    // Runs frames in the window until the app quits; returns the process exit code.
    int run();
    // Adds the pointer, typing, screenshot and sound-log commands, and each control's screen
    // rectangle and interactable state in the tree, to an automation session.
    void extend(AutomationSession& session);

  private:
    void installHooks();
    void connectTextInput();

    Engine& engine_;
    input::Input input_;
    audio::HeadlessAudio* soundLog_{nullptr};
    std::unique_ptr<audio::Audio> audio_;
    render::Renderer renderer_;
    PointerRouter router_;
    std::unique_ptr<render::Window> window_;
    std::optional<render::OffscreenSurface> offscreen_;
    std::size_t soundsReported_{0};
    bool presented_{false};                                      // the window has shown a frame
    std::shared_ptr<bool> alive_{std::make_shared<bool>(true)};  // the hooks hold it weakly
};

}  // namespace engine::ui
