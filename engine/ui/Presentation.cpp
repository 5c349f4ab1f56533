// Frame hooks, the window loop and the automation commands of the presentation.
#include "engine/ui/Presentation.h"

#include "engine/audio/SdlAudio.h"
#include "engine/automation/AutomationSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UrlOpener.h"

#include <SDL.h>
#include <boost/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>

namespace engine::ui {
namespace {

// Joins input, UI routing, drawing and sound to one engine and drives it from a window or an
// automation session. The constructor picks the window and the sound backend, then installs hooks,
// so each engine step applies input, routes it to controls and paints. In a window, run() gathers
// events between steps and calls the engine about sixty times a second. The automation commands
// feed the same input_ object as the window does, so both take the same path through the router.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kMaxFrameSeconds = 1.0f / 3.0f;  // a long stall counts as one slow frame

// Accepts only a whole, finite number: "12px" fails because parsing stops before the end, and
// "inf" and "nan" parse but are not finite. value may have been written even when the result is
// false.
bool parseCoordinate(const std::string& text, float& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// {"Main", "Menu"} becomes "Main Menu"; no words give an empty string, which the callers treat as
// a usage error.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// 12.34 becomes 12.3. Widening to double first keeps the float's stray digits out of the JSON,
// where 12.3f would show as 12.3000001...
double roundTenth(float value) {
    return std::round(static_cast<double>(value) * 10.0) / 10.0;
}

}  // namespace

Presentation::Presentation(Engine& engine) : Presentation(engine, Options{}) {}

// The router keeps references to renderer_ and input_, so both must stay declared before router_
// in the class.
Presentation::Presentation(Engine& engine, const Options& options)
    : engine_(engine), renderer_(engine), router_(engine, renderer_, input_) {
    if (options.mode == Mode::Window) {
        window_ = std::make_unique<render::Window>(options.window);
        if (window_->isOpen()) {
            // audio_ is still null here and is set further down. The callback reads it when
            // called, so no window events may be pumped before the constructor is done.
            window_->pauseChanged = [this](bool paused) { audio_->backend().pauseAll(paused); };
            connectTextInput();
        }
    }
    std::unique_ptr<audio::AudioBackend> backend;
    if (options.mode == Mode::Window && options.sound) {
        auto device = std::make_unique<audio::SdlAudio>();
        if (device->available()) {
            backend = std::move(device);
        }
    }
    // Reached when headless, when sound is switched off, or when the audio device is not
    // available. soundLog_ only observes the backend, which audio_ owns, and stays null when
    // sounds are really played.
    if (!backend) {
        auto log = std::make_unique<audio::HeadlessAudio>();
        soundLog_ = log.get();
        backend = std::move(log);
    }
    audio_ = std::make_unique<audio::Audio>(engine, std::move(backend));
    if (options.mode == Mode::Headless) {
        // Reports success without opening anything, so code that opens an address carries on as if
        // it had worked.
        UrlOpener::setHandler([](const std::string&) { return true; });
    }
    installHooks();
}

Presentation::~Presentation() {
    // The handler is set through a static call and does not belong to this object, so it has to be
    // cleared by hand.
    UrlOpener::setHandler({});
}

// The hooks are not removed when the presentation goes, so each checks alive before it touches
// this. The engine may therefore outlive the presentation and keep stepping.
void Presentation::installHooks() {
    std::weak_ptr<bool> alive = alive_;
    engine_.addHook(FrameStage::Input, [this, alive] {
        if (!alive.expired()) {
            input_.beginFrame();
        }
    });
    engine_.addHook(FrameStage::Ui, [this, alive] {
        if (!alive.expired()) {
            router_.process();
        }
    });
    engine_.addHook(FrameStage::Draw, [this, alive] {
        if (!alive.expired()) {
            // window() is null when headless or when the window is not open, and the test stops
            // there before painting. present() runs only when paint() returns true.
            if (render::Window* shown = window();
                shown && renderer_.paint(shown->canvas(), shown->needsRepaint())) {
                shown->present();
                if (!presented_) {
                    presented_ = true;
                    Log::info("The first frame is on screen");
                }
            }
        }
    });
}

void Presentation::connectTextInput() {
    // SDL gets the text area before text input starts, so the on-screen keyboard or input method
    // can be placed around it. The float area is cut to whole numbers.
    input_.textInputChanged = [](bool active, render::Rect area) {
        if (active) {
            const SDL_Rect rect{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                                static_cast<int>(area.h)};
            SDL_SetTextInputRect(&rect);
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    };
}

bool Presentation::screenshot(const std::filesystem::path& file) {
    // The surface is created at the first screenshot and kept for later ones, so runs that take
    // none never pay for it.
    if (!offscreen_) {
        offscreen_.emplace();
    }
    if (!offscreen_->isReady()) {
        return false;
    }
    render::SdlCanvas& canvas = offscreen_->canvas();
    renderer_.paint(canvas);
    return canvas.savePng(file);
}

// Gives 1 when there is no open window, else 0 once the engine has quit. Each round pumps events
// until the next frame is due, then steps the engine once.
int Presentation::run() {
    render::Window* shown = window();
    if (!shown) {
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // start is captured by value because the clock keeps this function after run() has returned.
    engine_.clock().setRealtimeSource(
        [start] { return std::chrono::duration<double>(Clock::now() - start).count(); });
    auto last = Clock::now();
    while (!engine_.hasQuit()) {
        if (engine_.paused()) {
            // Nothing moves while paused: sleep until the next event.
            shown->pumpEvents(engine_, input_, -1.0);
            // Without this the time spent paused would count as part of the next frame's dt.
            last = Clock::now();
            continue;
        }
        // Events are taken as they come until the next frame is due, so input stays prompt while an
        // idle screen only costs the frame's bookkeeping.
        const auto due =
            last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
        // Takes waiting events without blocking. When the last step overran its frame the loop
        // below does not run at all, and this call alone keeps input flowing.
        shown->pumpEvents(engine_, input_, 0.0);
        // The wait shrinks with each event. If the last frame began at 0 ms and its step ended at
        // 5 ms, the first wait is about 11.7 ms; an event at 9 ms leaves about 7.7 ms.
        for (auto now = Clock::now(); now < due && !engine_.hasQuit() && !engine_.paused();
             now = Clock::now()) {
            shown->pumpEvents(engine_, input_, std::chrono::duration<double>(due - now).count());
        }
        // Quitting or pausing while waiting goes back to the top without a step, so no frame runs
        // after either.
        if (engine_.hasQuit() || engine_.paused()) {
            continue;
        }
        const auto now = Clock::now();
        // After a stall of 2 s the engine steps by a third of a second. last still moves to now,
        // so the rest is dropped rather than caught up in later frames.
        const float dt = std::min(kMaxFrameSeconds, std::chrono::duration<float>(now - last).count());
        last = now;
        engine_.step(dt);
    }
    return 0;
}

// The commands hold this without the alive_ check that the hooks make, so the presentation must
// outlive the session's use of them.
void Presentation::extend(AutomationSession& session) {
    using PointerAction = void (*)(input::Input&, render::Vec2);
    auto pointerCommand = [this](PointerAction action, const char* usage) {
        // Captures action and usage by value, since the command runs after extend() has returned.
        // usage must be a string that lasts, such as the literals passed below.
        return [this, action, usage](const std::vector<std::string>& arguments) {
            float x = 0.0f;
            float y = 0.0f;
            if (arguments.size() != 2 || !parseCoordinate(arguments[0], x) ||
                !parseCoordinate(arguments[1], y)) {
                return AutomationSession::failure(usage);
            }
            action(input_, {x, y});
            return AutomationSession::ok();
        };
    };
    // The mouse's commands; tap below is a finger's.
    session.addCommand(
        "click", pointerCommand([](input::Input& in, render::Vec2 at) { in.click(at); }, "usage: click X Y"));
    session.addCommand(
        "press", pointerCommand([](input::Input& in, render::Vec2 at) { in.press(at); }, "usage: press X Y"));
    session.addCommand("release", pointerCommand([](input::Input& in, render::Vec2 at) { in.release(at); },
                                                 "usage: release X Y"));
    session.addCommand(
        "move", pointerCommand([](input::Input& in, render::Vec2 at) { in.move(at); }, "usage: move X Y"));
    session.addCommand("tap", [this](const std::vector<std::string>& arguments) {
        // Names may hold spaces: the words are the path, joined by single spaces.
        const std::string path = joined(arguments);
        if (path.empty()) {
            return AutomationSession::failure("usage: tap PATH");
        }
        SceneObject* object = engine_.find(path);
        if (!object) {
            return AutomationSession::failure("no active object at '" + path + "'");
        }
        const auto* rect = object->getComponent<render::RectTransform>();
        if (!rect) {
            return AutomationSession::failure("'" + path + "' has no screen rectangle");
        }
        const render::Vec2 centre = rect->screenRect().center();
        // The touch goes to a point, not to the object: whatever drawable is hit at the centre
        // receives it. The exact centre is used, and only the reply is rounded.
        input_.touch(centre);
        auto reply = AutomationSession::ok();
        reply["x"] = roundTenth(centre.x);
        reply["y"] = roundTenth(centre.y);
        return reply;
    });
    session.addCommand("type", [this](const std::vector<std::string>& arguments) {
        const std::string text = joined(arguments);
        if (text.empty()) {
            return AutomationSession::failure("usage: type TEXT");
        }
        input_.type(text);
        return AutomationSession::ok();
    });
    session.addCommand("screenshot", [this](const std::vector<std::string>& arguments) {
        if (arguments.size() != 1 || !arguments[0].ends_with(".png")) {
            return AutomationSession::failure("usage: screenshot FILE.png");
        }
        if (!screenshot(arguments[0])) {
            return AutomationSession::failure("the screenshot could not be written to '" + arguments[0] +
                                              "'");
        }
        auto reply = AutomationSession::ok();
        reply["file"] = arguments[0];
        reply["width"] = render::kLogicalWidth;
        reply["height"] = render::kLogicalHeight;
        return reply;
    });
    session.addCommand("sounds", [this](const std::vector<std::string>&) {
        if (!soundLog_) {
            return AutomationSession::failure("sounds are played, not logged");
        }
        boost::json::array entries;
        const auto& log = soundLog_->log();
        // Reports only what was logged since the last call: after 5 reported entries and a log of
        // 8, entries 5 to 7 are sent. This relies on the log only growing, and the count is shared
        // by all sessions of this presentation.
        for (std::size_t i = soundsReported_; i < log.size(); ++i) {
            entries.push_back(boost::json::object{{"action", log[i].action},
                                                  {"clip", log[i].clip},
                                                  {"volume", std::round(log[i].volume * 1000.0) / 1000.0},
                                                  {"loop", log[i].loop},
                                                  {"source", log[i].source},
                                                  {"time", log[i].time}});
        }
        soundsReported_ = log.size();
        auto reply = AutomationSession::ok();
        reply["sounds"] = std::move(entries);
        return reply;
    });
    // Inactive objects get neither field. Only the first Interactable that is not destroyed is
    // reported, as an entry has room for one state.
    session.addTreeField([](const SceneObject& object, boost::json::object& entry) {
        if (!object.activeInHierarchy()) {
            return;
        }
        if (const auto* rect = object.getComponent<render::RectTransform>()) {
            const render::Rect bounds = rect->screenRect();
            entry["rect"] = boost::json::array{roundTenth(bounds.x), roundTenth(bounds.y),
                                               roundTenth(bounds.w), roundTenth(bounds.h)};
        }
        for (const auto& component : object.components()) {
            if (const auto* control = dynamic_cast<const Interactable*>(component.get());
                control && !component->isDestroyed()) {
                entry["interactable"] = control->isInteractable();
                break;
            }
        }
    });
}

}  // namespace engine::ui
