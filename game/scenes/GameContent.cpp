// Scenes are registered in build order, so "Main" has build index 0 and "Play" 1 among them.
#include "game/scenes/GameContent.h"

#include "engine/core/Engine.h"
#include "game/scenes/GameManagerTemplate.h"
#include "game/scenes/LevelTemplates.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/PlayScene.h"

void GameContent::Register(engine::Engine& engine) {
    GameManagerTemplate::Register(engine);
    LevelTemplates::Register(engine);
    engine.registerScene("Main", &MainScene::Build);
    engine.registerScene("Play", &PlayScene::Build);
}
