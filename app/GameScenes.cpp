// The game's scenes and stored templates: the platform's start scene, the cover, level select
// "Main", the play screen "Play" and the game manager's template, as the game layer builds them.
#include "app/GameScenes.h"

#include "app/scenes/GameContent.h"
#include "engine/core/Engine.h"

namespace app {

void registerGameScenes(engine::Engine& engine) {
    GameContent::Register(engine);
}

}  // namespace app
