// Scenes are registered in build order: the platform's start scene "Start" has build index 0, the
// cover "Cover" 1, then "Main" and "Play".
#include "app/scenes/GameContent.h"

#include "app/scenes/CoverScene.h"
#include "app/scenes/GameManagerTemplate.h"
#include "app/scenes/LevelTemplates.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/PlayScene.h"
#include "app/scenes/StartScene.h"
#include "engine/core/Engine.h"
#include "platform/ui/layout/BixAppUITemplate.h"

void GameContent::Register(engine::Engine& engine) {
    // The start scene places the platform's UI root from the template the platform client provides.
    if (!engine.hasTemplate(Vorsa::Framework::UI::BixAppUITemplate::kName)) {
        Vorsa::Framework::UI::BixAppUITemplate::Register(engine);
    }
    GameManagerTemplate::Register(engine);
    LevelTemplates::Register(engine);
    engine.registerScene("Start", &StartScene::Build);
    engine.registerScene("Cover", &CoverScene::Build);
    engine.registerScene("Main", &MainScene::Build);
    engine.registerScene("Play", &PlayScene::Build);
}
