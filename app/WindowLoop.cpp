// SDL window, events to the engine (quit, pause on minimise, keys), frame pacing by vsync, and an
// idle wait while paused so a hidden app uses no processor time.
#include "app/WindowLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

namespace app {
namespace {

constexpr float kMaxFrameSeconds = 1.0f / 3.0f;  // a long stall counts as one slow frame

std::atomic<bool> stopRequested{false};

void requestStop(int) {
    stopRequested = true;
}

std::optional<engine::Key> keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_UP:
            return engine::Key::UpArrow;
        case SDLK_DOWN:
            return engine::Key::DownArrow;
        case SDLK_LEFT:
            return engine::Key::LeftArrow;
        case SDLK_RIGHT:
            return engine::Key::RightArrow;
        case SDLK_RETURN:
            return engine::Key::Return;
        case SDLK_ESCAPE:
            return engine::Key::Escape;
        case SDLK_BACKSPACE:
            return engine::Key::Backspace;
        case SDLK_TAB:
            return engine::Key::Tab;
        case SDLK_SPACE:
            return engine::Key::Space;
        case SDLK_F11:
            return engine::Key::F11;
        default:
            return std::nullopt;
    }
}

void handle(engine::Engine& engine, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            engine.quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine.setPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.setPaused(false);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                engine.setPaused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                       event.window.event == SDL_WINDOWEVENT_SHOWN) {
                engine.setPaused(false);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto key = keyOf(event.key.keysym.sym); key && !event.key.repeat) {
                if (event.type == SDL_KEYDOWN) {
                    engine.keyboard().press(*key);
                } else {
                    engine.keyboard().release(*key);
                }
            }
            break;
        default:
            break;
    }
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int runWindow(engine::Engine& engine) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::error(std::string("Cannot start the video system: ") + SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Sumas", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (window && !renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        engine::Log::error(std::string("Cannot open the window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    engine.clock().setRealtimeSource([start] { return secondsSince(start); });
    auto last = std::chrono::steady_clock::now();
    while (!engine.hasQuit()) {
        SDL_Event event;
        if (engine.paused()) {
            // Nothing moves while paused: sleep until the next event.
            if (SDL_WaitEvent(&event)) {
                handle(engine, event);
            }
            last = std::chrono::steady_clock::now();
            continue;
        }
        while (SDL_PollEvent(&event)) {
            handle(engine, event);
        }
        const auto now = std::chrono::steady_clock::now();
        const float dt = std::min(kMaxFrameSeconds, std::chrono::duration<float>(now - last).count());
        last = now;
        engine.step(dt);
        SDL_SetRenderDrawColor(renderer, 0xFF, 0xF6, 0xE0, 0xFF);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int runHeadless(engine::Engine& engine) {
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    const auto start = std::chrono::steady_clock::now();
    engine.clock().setRealtimeSource([start] { return secondsSince(start); });
    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    while (!engine.hasQuit() && !stopRequested) {
        engine.step(1.0f / 60.0f);
        next += kFrame;
        std::this_thread::sleep_until(next);
    }
    engine.quit();
    return 0;
}

}  // namespace app
