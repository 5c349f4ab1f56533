// The app's loop in a browser, where the page owns the loop: one engine step per animation frame.
#pragma once

namespace engine {
class Engine;
namespace ui {
class Presentation;
}
}  // namespace engine

namespace app {

// Hands the loop to the browser and does not return while the page lives: each animation frame
// takes the window's events and steps the engine by the time since the last frame. While the page
// is hidden the browser runs no frames, and the window's hidden and shown events pause and resume
// the app, as going to the background does on a phone.
void runInBrowser(engine::Engine& engine, engine::ui::Presentation& presentation);

}  // namespace app
