// The platform's start scene (build index 0): the platform manager BixApp that runs the start-up,
// the platform's UI root with every panel and the splash (placed from its stored template and kept
// across loads with the manager), the debug overlay, and the NextSceneLoader that opens the cover once the
// platform client is initialised.
#pragma once

namespace engine {
class Engine;
}

class StartScene {
  public:
    // Builds the scene's objects into the engine (the scene builder of "Start").
    static void Build(engine::Engine& engine);
};
