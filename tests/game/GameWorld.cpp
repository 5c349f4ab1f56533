// The game's scenes in a headless engine, and the steps most game tests take to reach a state.
#include "tests/game/GameWorld.h"

#include "app/scenes/GameContent.h"
#include "engine/render/RectTransform.h"
#include "platform/core/BixApp.h"

namespace game_testing {

// Carries a headless engine through the game's own flow, so that tests reach a state the way a
// player does. The temporary folder is declared before the engine, so its path exists when the
// engine is configured. Time moves only through step, and the click, wait and puzzle helpers are
// built on it. To change scene from play or start a level, a helper sets fields on GameManager,
// writes its action last and waits for the active scene to change.
GameWorld::GameWorld(std::uint64_t seed) : world(engine::EngineConfig{data.path(), {}, seed}) {
    // The platform client keeps its run in statics; every test starts a new run.
    Vorsa::Framework::Managers::BixApp::ResetRunState();
    GameContent::Register(world);
}

void GameWorld::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        world.step(dt);
    }
}

// The click goes through the input at a screen position, not straight to the target, so a blocked
// target gets no special treatment. The frame that follows delivers it; callers must count that
// frame in their timing.
void GameWorld::click(const engine::SceneObject& target) {
    const auto* rect = target.getComponent<engine::render::RectTransform>();
    ASSERT_NE(rect, nullptr) << target.path();
    presentation.input().click(rect->screenRect().center());
    step();
}

void GameWorld::click(std::string_view path) {
    const engine::SceneObject* target = object(path);
    ASSERT_NE(target, nullptr) << path;
    click(*target);
}

GameManager& GameWorld::startAtMain() {
    if (GameManager* existing = manager(); existing && world.activeSceneName() == "Play") {
        // Leaves the level the way its exit does, and waits until the flow waits on level select.
        existing->action = "Quit";
        EXPECT_TRUE(stepUntil([this] { return world.activeSceneName() == "Main"; }));
        step(2);
        return *existing;
    }
    world.loadScene("Main");
    step();
    GameManager* gameManager = manager();
    EXPECT_NE(gameManager, nullptr);
    return *gameManager;
}

PlayManager& GameWorld::playLevel(int level, const std::string& testLevel) {
    GameManager& gameManager = startAtMain();
    // The prefab and the index must be in place before the action, since the flow may act on it in
    // the next frame.
    gameManager.testLevelPrefab = testLevel;
    gameManager.currentLevelIndex = level;
    gameManager.action = "PlayLevel";
    EXPECT_TRUE(stepUntil([this] { return world.activeSceneName() == "Play"; }));
    PlayManager* screen = play();
    EXPECT_NE(screen, nullptr);
    stepUntilState(PlayManager::State::Play);
    // Discards the sounds of the opening, so a test hears only what it causes itself.
    newSounds();
    return *screen;
}

void GameWorld::stepUntilState(PlayManager::State state) {
    // The play screen is looked up again after each frame, as it may not exist yet or may have
    // been replaced.
    EXPECT_TRUE(stepUntil([this, state] { return play() && play()->state() == state; }))
        << "never reached state " << static_cast<int>(state);
}

void GameWorld::solvePuzzle() {
    PlayManager& screen = *play();
    ASSERT_EQ(screen.state(), PlayManager::State::Play);
    // Presses the difference that is still needed: with a goal of 10 and a total of 4 it presses
    // 6. Success must be reached within the call itself, before any frame runs.
    screen.ButtonPressed(screen.goal - screen.total, true);
    ASSERT_EQ(screen.state(), PlayManager::State::Success);
    stepUntilState(PlayManager::State::Play);
}

std::vector<std::string> GameWorld::newSounds() {
    std::vector<std::string> played = presentation.soundLog()->played();
    // With 5 clips seen and 7 in the log, this copies the last two. The limit keeps the start
    // inside a log shorter than the remembered count, which then gives an empty list.
    std::vector<std::string> fresh(
        played.begin() + static_cast<std::ptrdiff_t>(std::min(soundsSeen_, played.size())), played.end());
    soundsSeen_ = played.size();
    return fresh;
}

}  // namespace game_testing
