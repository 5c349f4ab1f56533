// The review scene "widgets": every engine UI control and every widget of the game's toolkit on
// one screen, wired to each other and to sounds, for reviewing their looks and behaviour
// (`sumas --scene widgets`). It is registered after the game's scenes, outside the game's flow.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// The name of the review scene.
inline constexpr const char* kWidgetsScene = "widgets";

// Registers the review scene.
void registerWidgetsScene(engine::Engine& engine);

}  // namespace app
