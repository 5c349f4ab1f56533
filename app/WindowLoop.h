// The headless loop of the app (the window's loop is engine::ui::Presentation::run).
#pragma once

namespace engine {
class Engine;
}

namespace app {

// Runs the engine without a window at 60 frames a second until it quits or the process is stopped.
int runHeadless(engine::Engine& engine);

}  // namespace app
