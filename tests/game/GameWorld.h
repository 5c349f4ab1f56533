// One engine with the game's scenes and templates and a headless presentation (clicks at screen
// positions, a sound log), driven frame by frame with exact binary frame times. Test fixtures
// derive from it and from ::testing::Test.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Presentation.h"
#include "game/GameManager.h"
#include "game/Main.h"
#include "game/PlayManager.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace game_testing {

// A frame time that sums exactly: 64 frames make one second.
inline constexpr float kFrame = 1.0f / 64.0f;

class GameWorld {
  public:
    explicit GameWorld(std::uint64_t seed = 1);

    // Runs frames of dt seconds.
    void step(int frames = 1, float dt = kFrame);
    // Runs frames until holds() is true after a frame; false when it never was within limit frames.
    template <class Predicate>
    bool stepUntil(Predicate holds, float dt = kFrame, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            step(1, dt);
            if (holds()) {
                return true;
            }
        }
        return false;
    }
    // Clicks the centre of an object's screen rectangle, in the next frame.
    void click(const engine::SceneObject& object);
    // Clicks the active object at a path ("confirmExit/noButton"), in the next frame.
    void click(std::string_view path);

    // Loads the level-select scene, which makes the game manager on its first visit, and runs its
    // first frame; from the play screen, leaves the level through the game flow instead.
    GameManager& startAtMain();
    // Plays a level through the game flow, from level select up to the first puzzle, and returns the
    // play screen. Level -1 plays the test level, here the template named testLevel.
    PlayManager& playLevel(int level, const std::string& testLevel = "TestLevel");
    // Runs frames until the play screen is in a state.
    void stepUntilState(PlayManager::State state);
    // Solves the current puzzle as if the tiles that make the goal had been clicked, and waits for
    // the next puzzle.
    void solvePuzzle();

    // Clip names played since the last call.
    std::vector<std::string> newSounds();
    GameManager* manager() const { return GameManager::instance(); }
    PlayManager* play() const { return world.findObjectOfType<PlayManager>(); }
    Main* levelSelect() const { return world.findObjectOfType<Main>(); }
    // The active object at a path, or nullptr.
    engine::SceneObject* object(std::string_view path) const { return world.find(path); }

    testing_support::TempDirectory data;
    engine::Engine world;
    engine::ui::Presentation presentation{world};

  private:
    std::size_t soundsSeen_{0};
};

}  // namespace game_testing
