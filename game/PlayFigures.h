// What the parents' corner shows, worked out from the runs the device holds and the player's
// progress: per level the best star, the number of runs and the sums solved per minute over the
// last runs; the minutes played on each of the last 14 days; the runs of the last 7 days, the
// highest open level and the trend of sums per minute; and the one-line summary in the screen's
// language. Dates are the platform's date-time texts; "today" is handed in.
#pragma once

#include "game/PlayHistory.h"
#include "game/ProgressRecord.h"
#include "platform/core/PlatformDateTime.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PlayFigures {
    // Runs per level that the line chart shows, and the days of the bar chart.
    static constexpr std::size_t kChartRuns = 10;
    static constexpr std::size_t kDays = 14;
    // Runs the sums-per-minute trend compares: the older half against the newer half.
    static constexpr std::size_t kTrendRuns = 10;

    struct Level {
        std::int32_t bestStar{-1};         // -1 none, 0 bronze, 1 silver, 2 gold
        std::int32_t runs{0};              // every run the device holds
        std::vector<float> sumsPerMinute;  // of the last kChartRuns runs, oldest first
    };

    std::array<Level, ProgressRecord::kLevelCount> levels;
    std::array<float, kDays> minutesPerDay{};  // index kDays - 1 is today
    std::int32_t runsThisWeek{0};              // runs of today and the six days before
    std::int32_t openLevel{1};                 // the highest level a child can choose, from 1
    std::optional<float> rateBefore;           // mean sums per minute of the older recent runs
    std::optional<float> rateNow;              // ...and of the newer ones
    float minutesToday{0.0f};

    // The figures of runs (oldest first) and the saved progress, as of the day of today.
    static PlayFigures Compute(const std::vector<PlayRun>& runs, const ProgressRecord& progress,
                               const Vorsa::Framework::Managers::PlatformDateTime& today);
    // Minutes played on the day of today, from the runs.
    static float MinutesOn(const std::vector<PlayRun>& runs,
                           const Vorsa::Framework::Managers::PlatformDateTime& today);
    // Sums per minute of a run; none for a run whose clock did not run.
    static std::optional<float> SumsPerMinute(const PlayRun& run);
    // Days since 1970-01-01 of a date, so that dates can be counted apart.
    static std::int64_t DayNumber(const Vorsa::Framework::Managers::PlatformDateTime& date);

    // "12 runs this week, level 3 open, sums per minute up from 4.1 to 6.0", in the current
    // language of the localization table.
    std::string Summary() const;
};
