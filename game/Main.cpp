// The level-select controller: tile set-up and the opening of the next level after a new star.
#include "game/Main.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/GameManager.h"
#include "game/LevelButton.h"
#include "game/Tween.h"

void Main::onStart() {
    if (GameManager* manager = GameManager::instance()) {
        gameManager = manager->ref<GameManager>();
    }
    // A tile's place in the list is its level index. An empty slot is skipped but still uses up
    // its index, so later tiles keep their levels.
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        if (LevelButton* tile = levelButtons[i].get()) {
            tile->Setup(static_cast<int>(i));
        }
    }
}

void Main::SetClicksEnabled(bool enabled) {
    if (engine::toolkit::InputCamera* camera = uiCamera.get()) {
        camera->setEnabled(enabled);
    }
}

void Main::AddStar(int level, bool openLevel) {
    // Checked before clicks are turned off: only the end of the animation chain turns them on
    // again, and without a tile that chain would never start.
    if (level < 0 || level >= static_cast<int>(levelButtons.size()) ||
        !levelButtons[static_cast<std::size_t>(level)]) {
        engine::Log::error("The level select screen has no tile for level " + std::to_string(level));
        return;
    }
    SetClicksEnabled(false);
    levelButtons[static_cast<std::size_t>(level)]->AddStar(this, openLevel);
}

void Main::StarAdded(int level, bool openLevel) {
    startTask(DoStarAdded(level, openLevel));
}

engine::Task Main::DoStarAdded(int level, bool openLevel) {
    const int next = level + 1;
    // With 10 tiles, level 9 gives next = 10 and there is nothing to open. This early exit must
    // release the clicks just as the normal end does.
    if (!openLevel || next >= static_cast<int>(levelButtons.size())) {
        SetClicksEnabled(true);
        co_return;
    }
    engine::Ref<LevelButton> tile = levelButtons[static_cast<std::size_t>(next)];
    if (LevelButton* opened = tile.get()) {
        // Setup comes before the pop: it enables the tile from the manager's progress, which must
        // already count the passed level, and records its rest position before the scale changes.
        opened->Setup(next);
    }
    if (GameManager* manager = gameManager.get()) {
        GameManager::PlaySound(manager->levelOpenSound, manager->levelOpenVolume);
    }
    const engine::Vec3 normal = Tween::Uniform(1.0f);
    const engine::Vec3 large = Tween::Uniform(growScale);
    float timer = 0.0f;
    while (timer < growTime) {
        co_await engine::nextFrame();
        timer += engine::Time::deltaTime();
        if (LevelButton* opened = tile.get()) {
            opened->object().setLocalScale(
                Tween::SmoothLerp(normal, large, Tween::Progress(timer, growTime)));
        }
    }
    // The second half takes growTime again, so a growTime of 0.2 makes a pop of about 0.4 seconds.
    timer = 0.0f;
    while (timer < growTime) {
        co_await engine::nextFrame();
        timer += engine::Time::deltaTime();
        if (LevelButton* opened = tile.get()) {
            opened->object().setLocalScale(
                Tween::SmoothLerp(large, normal, Tween::Progress(timer, growTime)));
        }
    }
    SetClicksEnabled(true);
}
