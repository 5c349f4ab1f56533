// Registers the game's scenes and stored templates with the engine, in build order.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// The name of the scene the game starts at.
inline constexpr const char* kFirstScene = "Main";

// Registers every scene and template of the game.
void registerGameScenes(engine::Engine& engine);

}  // namespace app
