// The player's level progress as the platform client keeps it: a JSON object text with the highest
// level passed ("maxLevel") and the best star of each of the four levels ("stars0" to "stars3").
// Decoding is forgiving: unreadable text gives no progress and out-of-range numbers are clamped,
// each with one log line, so a damaged save never stops the game.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct ProgressRecord {
    // Levels the record stores.
    static constexpr int kLevelCount = 4;

    std::int32_t maxLevel{-1};                                    // -1 when no level is passed
    std::array<std::int32_t, kLevelCount> stars{-1, -1, -1, -1};  // -1 none, 0 bronze, 1 silver, 2 gold

    // The record's JSON text.
    std::string Encode() const;
    // The progress in a JSON text, for a game of levelCount levels (1 to 4): no progress when the text
    // is not a JSON object, lacks a member or holds a member that is not a number; numbers are
    // truncated toward zero and clamped to the valid range. Logs one line when anything was wrong.
    static ProgressRecord Decode(std::string_view text, int levelCount = kLevelCount);

    friend bool operator==(const ProgressRecord&, const ProgressRecord&) = default;
};
