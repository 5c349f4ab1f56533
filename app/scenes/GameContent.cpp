// Scenes are registered in build order, so "Main" has build index 0 and "Play" 1 among them.
#include "app/scenes/GameContent.h"

#include "engine/core/Engine.h"
#include "app/scenes/GameManagerTemplate.h"
#include "app/scenes/LevelTemplates.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/PlayScene.h"

void GameContent::Register(engine::Engine& engine) {
    GameManagerTemplate::Register(engine);
    LevelTemplates::Register(engine);
    engine.registerScene("Main", &MainScene::Build);
    engine.registerScene("Play", &PlayScene::Build);
}
