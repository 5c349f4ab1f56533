// The stored template "GameManager": the game manager with its language, its level templates and
// the game's sounds and volumes, all set in one place.
#pragma once

namespace engine {
class Engine;
}

class GameManagerTemplate {
  public:
    // Registers the template with the engine.
    static void Register(engine::Engine& engine);
};
