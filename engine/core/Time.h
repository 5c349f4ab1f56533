// Time as components read it: the frame's duration, game time and a real-time clock.
// Game time advances only by the frame times the engine is stepped with, so a run driven with chosen
// frame times is exactly repeatable. The real-time clock is the app's wall clock, or, where the app
// does not set one (tests, automation), the sum of the frame times.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Time {
  public:
    // Duration of the current frame in seconds.
    static float deltaTime();
    // Game time at the start of the current frame, in seconds.
    static double time();
    // Seconds since the app started, from the real-time clock.
    static double realtimeSinceStartup();
    // Frames begun since the engine was made (the first frame is 1).
    static std::uint64_t frameCount();
};

// The engine's clock, advanced once per frame.
class FrameClock {
  public:
    void advance(float deltaSeconds);
    float deltaTime() const { return delta_; }
    double time() const { return static_cast<double>(ticks_) / 1e9; }
    std::int64_t ticks() const { return ticks_; }
    std::uint64_t frameCount() const { return frames_; }
    double realtime() const {
        return realtimeSource_ ? realtimeSource_() : static_cast<double>(steppedRealtime_) / 1e9;
    }
    // Replaces the real-time clock (seconds since start); an empty function restores the stepped one.
    void setRealtimeSource(std::function<double()> source) { realtimeSource_ = std::move(source); }

  private:
    float delta_{0.0f};
    std::int64_t ticks_{0};  // nanoseconds of game time, so that sums of frame times are exact
    std::int64_t steppedRealtime_{0};
    std::uint64_t frames_{0};
    std::function<double()> realtimeSource_;
};

}  // namespace engine
