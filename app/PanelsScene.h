// The review scene "panels": the platform client's UI template over the cover's background, with
// the platform manager offline, so that every panel can be shown through the automation session
// (`invoke PATH Show 0`, `invoke Review Language EN`) and screenshotted
// (`sumas --scene panels`). It is registered after the game's scenes, outside the game's flow.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// The name of the review scene.
inline constexpr const char* kPanelsScene = "panels";

// Registers the review scene (and the UI template, when nothing has registered it yet).
void registerPanelsScene(engine::Engine& engine);

}  // namespace app
