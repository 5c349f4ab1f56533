// A sample for game makers: a scene component that loads the game's progress from the platform client
// once it is initialised, shows the player's trophies, and saves the progress back. It works with
// BixApp (LoadGameData, SaveGameData, isInitialized) and the trophies panel of the UI root.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BixAppExamples {

// The progress of one level.
struct LevelProgress {
    std::int32_t collectedStars{0};
    std::int32_t bestScore{0};
    float bestTime{0.0f};
    bool unlocked{false};
};

// The game's whole progress, saved as one text through the platform client.
struct GameProgress {
    std::vector<LevelProgress> levelProgressList;

    GameProgress() { levelProgressList.reserve(5); }
};

class UserDataManager : public engine::Component {
  public:
    // The progress loaded at start, changed by the game, saved by Save().
    GameProgress gameProgress;
    // Set after the first load of the run; a manager made again later does not load again.
    static inline bool initialized = false;

    // Asks the platform client for the saved progress; LoadDelegate receives it.
    void Load();
    // Reads a saved text into gameProgress; none or "" gives an empty progress.
    void LoadDelegate(std::optional<std::string> serializedGameData);
    // Saves gameProgress through the platform client.
    void Save();

  protected:
    void onStart() override;

  private:
    // Waits for the platform client, loads once per run, then shows the trophies and waits for them.
    engine::Task StartUp();
    // Shows the trophies panel and waits frame by frame while it is showing.
    engine::Task ShowTrophiesAndWait();
};

}  // namespace BixAppExamples

BOOST_DESCRIBE_STRUCT(BixAppExamples::LevelProgress, (), (collectedStars, bestScore, bestTime, unlocked))
BOOST_DESCRIBE_STRUCT(BixAppExamples::GameProgress, (), (levelProgressList))
