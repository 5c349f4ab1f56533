// emscripten's main loop at the display's rate (requestAnimationFrame), with the engine's real-time
// clock on the same monotonic clock as the frame times.
#include "app/WebLoop.h"

#include "engine/automation/AutomationSession.h"
#include "engine/core/Engine.h"
#include "engine/render/Window.h"
#include "engine/ui/Presentation.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

// clang-format off
EM_JS(int, sumas_page_asks_for_automation, (), {
    return new URLSearchParams(location.search).has("automation") ? 1 : 0;
});
// clang-format on

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Longest step: a frame after a long stall (a busy tab) moves the game on by this much at most.
constexpr float kMaxStepSeconds = 1.0f / 3.0f;

struct BrowserLoop {
    engine::Engine* engine{nullptr};
    engine::ui::Presentation* presentation{nullptr};
    Clock::time_point last;
    std::unique_ptr<engine::AutomationSession> automation;
    std::string lastAnswer;
};

BrowserLoop loop;

void frame(void* argument) {
    auto& state = *static_cast<BrowserLoop*>(argument);
    engine::render::Window* window = state.presentation->window();
    if (!window || state.engine->hasQuit()) {
        emscripten_cancel_main_loop();
        return;
    }
    window->pumpEvents(*state.engine, state.presentation->input(), 0.0);
    const auto now = Clock::now();
    const float elapsed = std::chrono::duration<float>(now - state.last).count();
    state.last = now;
    if (state.engine->hasQuit()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (!state.engine->paused()) {
        state.engine->step(std::clamp(elapsed, 0.0f, kMaxStepSeconds));
    }
}

}  // namespace

void runInBrowser(engine::Engine& engine, engine::ui::Presentation& presentation) {
    const auto start = Clock::now();
    engine.clock().setRealtimeSource(
        [start] { return std::chrono::duration<double>(Clock::now() - start).count(); });
    loop.engine = &engine;
    loop.presentation = &presentation;
    loop.last = Clock::now();
    if (sumas_page_asks_for_automation()) {
        // The automation commands, for a page opened with ?automation: a browser test reads the
        // scene tree (where each control is) and drives the game with the browser's own input.
        loop.automation = std::make_unique<engine::AutomationSession>(engine);
        presentation.extend(*loop.automation);
    }
    // 0 frames a second: the browser's animation frames; true: main() never returns, so the engine and
    // the presentation on its stack live as long as the page.
    emscripten_set_main_loop_arg(frame, &loop, 0, true);
}

}  // namespace app

// One automation command line answered as its JSON text, for Module.ccall from the page; a page
// opened without ?automation gets a failure.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sumas_automation(const char* line) {
    if (!app::loop.automation) {
        app::loop.lastAnswer = R"({"ok":false,"error":"open the page with ?automation"})";
    } else {
        app::loop.lastAnswer = app::loop.automation->answer(line ? line : "");
    }
    return app::loop.lastAnswer.c_str();
}
