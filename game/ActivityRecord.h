// The activity records the game hands to the platform client: one JSON object text per record,
// encoded from a toolkit hash table. Record 1 when the game flow starts, record 2 when a chosen
// level is about to load, record 3 when the play screen has ended. Built from plain values, so the
// game manager only gathers them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ActivityRecord {
  public:
    // What record 3 describes: the level just played and the flow's counters at its end.
    struct LevelEnd {
        std::optional<std::string> action;  // "Finished", "Quit", ...
        std::int32_t currentLevelIndex{0};
        std::int32_t highestSuccessfulLevel{-1};  // before this level is recorded
        std::int32_t highestStar{-1};
        std::int32_t mouseClicks{0};
        std::int32_t numSums{0};
        float timePlayed{0.0f};
        float secondsSinceStart{0.0f};  // real time since the flow started
    };

    // Record 1: "llamado" 1, the chosen language and whether the credits were seen.
    static std::string GameStarted(std::string_view language, bool sawCredits);
    // Record 2: "llamado" 2 and the level number counted from 1.
    static std::string LevelChosen(std::int32_t currentLevelIndex);
    // Record 3: the level's result, counters and times.
    static std::string LevelEnded(const LevelEnd& end);

    // True when the level ended by its continue button with a star.
    static bool Succeeded(const LevelEnd& end);
    // The nearest whole number, halves going to the even neighbour (2.5 gives 2, 3.5 gives 4).
    static float RoundHalfToEven(float value);
};
