// The play scene "Play": the clock, the countdown, goal and total with the popping total, the
// solved count, the bar with its marker and three stars, the board where the level template is
// placed, the exit button with its confirmation, the results panel with its two lines, star and glow,
// the continue button, the controller PlayManager with the level music, and the scene fade.
#pragma once

namespace engine {
class Engine;
}

class PlayScene {
  public:
    // Builds the scene's objects into the engine (the scene builder of "Play").
    static void Build(engine::Engine& engine);
};
