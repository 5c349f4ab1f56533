// The cover scene "Cover" (build index 1): the game's bridge "_ServerComm", the background and logo,
// the Spanish, English, credits and back buttons, the credits panel, and the Cover with its language
// components.
#pragma once

namespace engine {
class Engine;
}

class CoverScene {
  public:
    // Builds the scene's objects into the engine (the scene builder of "Cover").
    static void Build(engine::Engine& engine);
};
