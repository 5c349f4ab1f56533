// SDL window, renderer and event translation.
#include "engine/render/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/LogicalScreen.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine::render {
namespace {

// Opens the SDL window with its renderer and canvas, and turns SDL events into calls on the engine
// and its input. The constructor picks the renderer with the help of the device checks and makes
// the canvas last, so a null canvas marks any earlier failure. pumpEvents drains the event queue
// through handle, which maps key codes with keyOf and sends pause changes through setPaused.
// Events that can spoil the picture set a repaint counter, and present counts it down. present and
// toggleFullscreen use the SDL objects as they are, so the window must have opened before they are
// called.
std::optional<Key> keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
        // The back button of a phone acts as Escape, so one key covers both.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

// True when a name in folder begins with one of starts; false too when the folder cannot be read.
bool holdsNodeNamed(const std::filesystem::path& folder, std::initializer_list<std::string_view> starts) {
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing; an error ends
    // the loop, and the answer is then false.
    for (std::filesystem::directory_iterator node(folder, error), end; !error && node != end;
         node.increment(error)) {
        const std::string name = node->path().filename().string();
        for (const std::string_view start : starts) {
            if (name.starts_with(start)) {
                return true;
            }
        }
    }
    return false;
}

// True where the window should ask for SDL's software renderer (see Window.h): only on desktop Linux,
// and never when SDL_RENDER_DRIVER names a renderer (the user's choice stands).
bool drawInSoftware() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // An empty hint counts as no choice, just like an unset one.
    const bool rendererChosen = chosen && *chosen;
    return !rendererChosen && Window::glOnlyInSoftware("/dev", std::getenv("LIBGL_ALWAYS_SOFTWARE"));
#else
    return false;
#endif
}

}  // namespace

bool Window::glOnlyInSoftware(const std::filesystem::path& devices, const char* alwaysSoftware) {
    // An unset or empty variable decides nothing and leaves the answer to the device nodes. Case
    // is ignored: "No" becomes "no" and also falls through to the nodes, while "1" or "true"
    // returns true at once.
    if (alwaysSoftware && *alwaysSoftware) {
        std::string value(alwaysSoftware);
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (value != "0" && value != "n" && value != "no" && value != "f" && value != "false") {
            return true;
        }
    }
    std::error_code error;
    // Opening the folder here tells an unreadable one from one without GPU nodes. holdsNodeNamed
    // returns false for both, so without this check an unreadable folder would be taken as proof
    // that there is no GPU.
    if (std::filesystem::directory_iterator(devices, error); error) {
        return false;
    }
    // A missing dri folder under a readable devices folder counts as holding no node. With
    // dri/renderD128 present the second test finds "renderD" and the result is false; with neither
    // kind of node it is true.
    return !holdsNodeNamed(devices, {"nvidia"}) && !holdsNodeNamed(devices / "dri", {"card", "renderD"});
}

Window::Window(const Options& options) {
    // SDL can make mouse events out of touches and touches out of the mouse. Both are switched off
    // so that one tap does not reach the input twice, once from each branch of handle.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("Cannot start the video system: ") + SDL_GetError());
        return;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    const bool software = window_ && drawInSoftware();
    if (software) {
        // Without this SDL would make a GL context once, to see whether the window's pixels are
        // better sent through it, and that alone loads the rasteriser this spares.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    }
    // Also reached when the software renderer was asked for and could not be made, since renderer_
    // is still null then. The last attempt drops the vsync request to ask for as little as
    // possible.
    if (window_ && !renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer_) {
        Log::error(std::string("Cannot open the window: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // Read back from the renderer because asking for vsync does not guarantee it; the fallback
        // without the flag ends up here too.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::info(std::string("Drawing with the ") + info.name + " renderer" +
                  (vsync_ ? ", in step with the display" : "") +
                  (software ? " (no graphics device: OpenGL would rasterise in software too)" : ""));
    }
    // From here on SDL scales drawing to the logical size and reports mouse positions in logical
    // coordinates, which is why handle passes them on unconverted.
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
    SDL_StopTextInput();
    canvas_ = std::make_unique<SdlCanvas>(renderer_);
}

Window::~Window() {
    // The canvas works on the renderer, so it has to go first. Left to the unique_ptr, it would be
    // destroyed after this body, when the renderer no longer exists.
    canvas_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::pumpEvents(Engine& engine, input::Input& input, double waitSeconds) {
    SDL_Event event;
    bool got = false;
    if (waitSeconds < 0.0) {
        got = SDL_WaitEvent(&event) != 0;
    } else if (waitSeconds > 0.0) {
        // Rounded up so that a short wait stays a wait: 0.0004 s is 0.4 ms and becomes 1 ms, where
        // truncation would give 0 and return at once.
        got = SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(waitSeconds * 1000.0))) != 0;
    } else {
        got = SDL_PollEvent(&event) != 0;
    }
    // Only the first event may be waited for; the rest are polled until the queue is empty. A wait
    // that timed out leaves got false and handles nothing.
    while (got) {
        handle(engine, input, event);
        got = SDL_PollEvent(&event) != 0;
    }
}

void Window::present() {
    SDL_RenderPresent(renderer_);
    // repaintSoon sets the counter to 3, so needsRepaint stays true until three presents have gone
    // by. The test keeps it from dropping below zero.
    if (repaints_ > 0) {
        --repaints_;
    }
}

void Window::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    repaintSoon();
}

void Window::setPaused(Engine& engine, bool paused) {
    // Several window events can report the same change, such as hidden and minimised. Stopping
    // here means pauseChanged is called once per real change.
    if (engine.paused() == paused) {
        return;
    }
    engine.setPaused(paused);
    // The engine already has the new state when the listener runs. An empty std::function would
    // throw if called, so it is tested first.
    if (pauseChanged) {
        pauseChanged(paused);
    }
}

void Window::handle(Engine& engine, input::Input& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            engine.quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setPaused(engine, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(engine, false);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Textures painted into may have lost their pixels: the layer goes, the frame is painted whole.
            if (isOpen()) {
                // canvas() dereferences canvas_, hence the isOpen test before it.
                canvas().dropLayer();
            }
            repaintSoon();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    setPaused(engine, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    setPaused(engine, false);
                    repaintSoon();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    repaintSoon();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Automatic repeats are dropped here, so a held key is pressed once and a held F11
            // does not flip fullscreen back and forth.
            if (auto key = keyOf(event.key.keysym.sym); key && !event.key.repeat) {
                if (event.type == SDL_KEYDOWN) {
                    engine.keyboard().press(*key);
                    if (*key == Key::F11) {
                        toggleFullscreen();
                    }
                } else {
                    engine.keyboard().release(*key);
                }
            } else if (key == Key::Backspace && event.key.repeat && event.type == SDL_KEYDOWN) {
                // A held Backspace keeps deleting.
                engine.keyboard().release(Key::Backspace);
                engine.keyboard().press(Key::Backspace);
            }
            break;
        case SDL_TEXTINPUT:
            input.type(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                const Vec2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    input.press(at);
                } else {
                    input.release(at);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL derives from touches carry this id; fingers are handled by
            // their own cases below.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.move({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // The scroll is placed at the pointer position the input already holds. preciseY
                // keeps the fractions of smooth wheels and touchpads, which the integer y would
                // lose.
                input.scroll(input.pointerPosition(), event.wheel.preciseY);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down drives the pointer until it lifts; -1 means none, as 0 can be
            // a real finger id. If finger 0 is down and finger 1 lands, finger_ stays 0 and finger
            // 1 is ignored.
            if (event.type == SDL_FINGERDOWN && finger_ < 0) {
                finger_ = static_cast<long long>(event.tfinger.fingerId);
            }
            if (static_cast<long long>(event.tfinger.fingerId) != finger_) {
                break;
            }
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            float x = 0.0f;
            float y = 0.0f;
            SDL_RenderWindowToLogical(renderer_, static_cast<int>(event.tfinger.x * static_cast<float>(w)),
                                      static_cast<int>(event.tfinger.y * static_cast<float>(h)), &x, &y);
            if (event.type == SDL_FINGERDOWN) {
                input.press({x, y}, input::PointerSource::Touch);
            } else if (event.type == SDL_FINGERMOTION) {
                input.move({x, y}, input::PointerSource::Touch);
            } else {
                input.release({x, y}, input::PointerSource::Touch);
                // Frees the pointer for the next touch. A second finger still resting on the
                // screen does not take over: its id is not -1, so it must lift and touch again.
                finger_ = -1;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace engine::render
