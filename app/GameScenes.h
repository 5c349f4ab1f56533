// Registers the game's scenes and stored templates with the engine, in build order.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// The name of the scene the game starts at: the platform's start scene, build index 0.
inline constexpr const char* kFirstScene = "Start";

// Registers every scene and template of the game.
void registerGameScenes(engine::Engine& engine);

}  // namespace app
