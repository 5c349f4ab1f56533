// Static time accessors read the clock of the engine that exists now.
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

#include <cmath>

namespace engine {

void FrameClock::advance(float deltaSeconds) {
    delta_ = deltaSeconds;
    const auto ticks = static_cast<std::int64_t>(std::llround(static_cast<double>(deltaSeconds) * 1e9));
    ticks_ += ticks;
    steppedRealtime_ += ticks;
    ++frames_;
}

float Time::deltaTime() {
    return Engine::current().clock().deltaTime();
}
double Time::time() {
    return Engine::current().clock().time();
}
double Time::realtimeSinceStartup() {
    return Engine::current().clock().realtime();
}
std::uint64_t Time::frameCount() {
    return Engine::current().clock().frameCount();
}

}  // namespace engine
