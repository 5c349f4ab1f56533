// Everything an editor would have stored for the game: the platform's start scene "Start", the cover
// "Cover", the scenes "Main" and "Play", the stored template "GameManager" and the level templates.
// The app registers it at start.
#pragma once

namespace engine {
class Engine;
}

class GameContent {
  public:
    // Registers the game's scenes (in build order: "Start", "Cover", "Main", "Play") and templates.
    static void Register(engine::Engine& engine);
};
