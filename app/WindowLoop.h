// The app's loops: a real window driven by SDL events and the wall clock, and a headless loop.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// Runs the engine in a window until the app quits; returns the process exit code.
int runWindow(engine::Engine& engine);
// Runs the engine without a window at 60 frames a second until it quits or the process is stopped.
int runHeadless(engine::Engine& engine);

}  // namespace app
