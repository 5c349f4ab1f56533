// The stored level templates: a board of number tiles each, laid out around the board's centre.
// "TestLevel" has 2 tiles; "Level1" to "Level4" have 3, 4, 5 and 6. Tiles are large and spaced so
// that a child's finger hits one tile at a time.
#pragma once

#include "engine/core/Vec3.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}

class LevelTemplates {
  public:
    // Side of a number tile and the gap between neighbouring tiles, in logical pixels.
    static constexpr float kTileSize = 128.0f;
    static constexpr float kTileGap = 40.0f;

    struct Layout {
        std::string name;
        std::vector<engine::Vec3> tiles;  // tile centres relative to the board's centre
    };

    // The layouts of the test level and of the four levels, in that order.
    static const std::vector<Layout>& Layouts();
    // Registers every level template with the engine.
    static void Register(engine::Engine& engine);
};
