// The flag is read in the task's first step, so an already initialised platform loads at once.
#include "game/NextSceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/core/BixApp.h"

void NextSceneLoader::onStart() {
    startTask(WaitAndLoad());
}

engine::Task NextSceneLoader::WaitAndLoad() {
    while (!Vorsa::Framework::Managers::BixApp::isInitialized()) {
        co_await engine::nextFrame();
    }
    engine::Engine& world = engine::Engine::current();
    if (nextSceneIndex < 0 || nextSceneIndex >= world.sceneCount()) {
        engine::Log::error("There is no scene with build index " + std::to_string(nextSceneIndex) +
                           " to load");
        co_return;
    }
    world.loadScene(static_cast<int>(nextSceneIndex));
}
