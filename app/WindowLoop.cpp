// The headless loop: 60 frames a second by the wall clock, stopped by SIGINT or SIGTERM.
#include "app/WindowLoop.h"

#include "engine/core/Engine.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace app {
namespace {

// Steps the engine at a fixed 1/60 s and paces the steps against a steady clock. The signal
// handler does nothing but set this atomic flag, which the loop reads between frames, so a stop
// request lets the current step and its sleep finish first.
std::atomic<bool> stopRequested{false};

void requestStop(int) {
    stopRequested = true;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int runHeadless(engine::Engine& engine) {
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    const auto start = std::chrono::steady_clock::now();
    engine.clock().setRealtimeSource([start] { return secondsSince(start); });
    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    while (!engine.hasQuit() && !stopRequested) {
        engine.step(1.0f / 60.0f);
        // Advancing from the previous deadline, not from now, keeps the average rate: after a slow
        // frame the next sleeps are shorter or skipped until the loop has caught up.
        next += kFrame;
        std::this_thread::sleep_until(next);
    }
    engine.quit();
    return 0;
}

}  // namespace app
