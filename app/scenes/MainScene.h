// The level-select scene "Main": the background, four level tiles with their shadows, glows and star
// icons, the screen's input camera, the controller Main and the scene fade.
#pragma once

namespace engine {
class Engine;
}

class MainScene {
  public:
    // Builds the scene's objects into the engine (the scene builder of "Main").
    static void Build(engine::Engine& engine);
};
