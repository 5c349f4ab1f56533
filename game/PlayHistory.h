// The runs a player has played, kept on the device for the parents' corner: one entry per level
// played (from the game's level-end activity record), with its date. The session cache forgets
// sessions once they are sent; this history keeps the last kMaxRuns runs in "/playHistory_<id>.db"
// (written atomically; an unreadable file is moved aside and the history starts empty). Runs of
// sessions still in the cache that the history lacks are taken from there. Nothing is sent.
#pragma once

#include "platform/core/BixApp.h"

#include <boost/describe.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One level played.
struct PlayRun {
    std::string date;          // platform date-time text of the run's end (of its session's start
                               // when taken from the session cache)
    std::string session;       // date_start of the session that holds the run's activity line
    std::int32_t line{-1};     // index of that line in the session; -1 when unknown
    std::int32_t level{0};     // level number from 1
    std::int32_t maxLevel{0};  // highest level passed after the run, from 1; 0 when none
    std::int32_t sums{0};      // puzzles solved
    float seconds{0.0f};       // seconds the level clock ran
    std::int32_t stars{0};     // 0 none, 1 bronze, 2 silver, 3 gold
    std::int32_t success{0};   // 1 when the level ended with a star
};
BOOST_DESCRIBE_STRUCT(PlayRun, (), (date, session, line, level, maxLevel, sums, seconds, stars, success))

struct PlayHistoryData {
    std::vector<PlayRun> runs;  // oldest first
};
BOOST_DESCRIBE_STRUCT(PlayHistoryData, (), (runs))

class PlayHistory {
  public:
    // The most runs the file keeps; older ones are dropped first.
    static constexpr std::size_t kMaxRuns = 1000;

    // "/playHistory_" + the current player's id (in its file-name form) + ".db".
    static std::string FileName();
    // The runs of the current player's file, oldest first; none when it is missing or unreadable.
    static std::vector<PlayRun> Load();
    // Writes the runs (the newest kMaxRuns of them) as the current player's history.
    static bool Save(std::vector<PlayRun> runs);

    // The run a level-end activity record describes, or none for any other text.
    static std::optional<PlayRun> FromRecord(std::string_view activity);
    // Keeps the run of an activity line just added to the open session, dated now; other records
    // are ignored.
    static void NoteActivity(std::string_view activity);
    // The runs with those of the sessions that they lack (matched by session and line), by date.
    static std::vector<PlayRun> WithSessions(
        std::vector<PlayRun> runs,
        const std::vector<Vorsa::Framework::Managers::BixApp::GameSessionData>& sessions);
    // Every run the device holds for the current player: the history with the session cache and the
    // open session; the history file takes in what it lacked.
    static std::vector<PlayRun> AllRuns();
};
