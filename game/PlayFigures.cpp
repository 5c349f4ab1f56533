// Plain arithmetic over the runs; the texts come from the toolkit's localization table and are
// formatted in the language's own way of writing numbers.
#include "game/PlayFigures.h"

#include "engine/toolkit/Localization.h"
#include "game/TextFormat.h"

#include <algorithm>
#include <numeric>

using Vorsa::Framework::Managers::PlatformDateTime;

// Shifts January and February to the end of the previous year, so that a leap day is the last day
// of its counted year and needs no special case. For 1970-01-01 y is 1969, era 4, yearOfEra 369,
// dayOfYear 306 and dayOfEra 135080; 4 * 146097 + 135080 - 719468 gives day 0.
std::int64_t PlayFigures::DayNumber(const PlatformDateTime& date) {
    // Days from the civil date (proleptic Gregorian calendar).
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Rounds down for negative years too, where plain division rounds toward zero: year -1 falls
    // in era -1, which keeps yearOfEra within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t m = date.month;
    // March counts as month 0: March 1 gives day 0 and April 1 gives (153 + 2) / 5 = 31.
    const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::optional<float> PlayFigures::SumsPerMinute(const PlayRun& run) {
    // Guards the division below; a run of 12 sums in 90 seconds gives 12 * 60 / 90 = 8 per minute.
    if (run.seconds < 1.0f) {
        return std::nullopt;
    }
    return static_cast<float>(run.sums) * 60.0f / run.seconds;
}

// Compares calendar days, not the last 24 hours. Runs whose date parses to Earliest are left out.
float PlayFigures::MinutesOn(const std::vector<PlayRun>& runs, const PlatformDateTime& today) {
    const std::int64_t day = DayNumber(today);
    float seconds = 0.0f;
    for (const PlayRun& run : runs) {
        const PlatformDateTime date = PlatformDateTime::Parse(run.date);
        if (date != PlatformDateTime::Earliest() && DayNumber(date) == day) {
            seconds += run.seconds;
        }
    }
    return seconds / 60.0f;
}

// Gathers everything in one pass over the runs, then trims and averages. The runs must come oldest
// first, since the trims drop entries from the front.
PlayFigures PlayFigures::Compute(const std::vector<PlayRun>& runs, const ProgressRecord& progress,
                                 const PlatformDateTime& today) {
    PlayFigures figures;
    const std::int64_t todayNumber = DayNumber(today);
    std::int32_t highestPassed = std::max(progress.maxLevel + 1, 0);  // from 1, 0 when none
    for (std::size_t i = 0; i < figures.levels.size(); ++i) {
        // Set before the runs are read, so that a run can only raise the saved star.
        figures.levels[i].bestStar = progress.stars[i];
    }
    std::vector<float> recentRates;
    for (const PlayRun& run : runs) {
        // The run's maxLevel already counts from 1, so it is compared without the + 1 that the
        // saved progress needs.
        highestPassed = std::max(highestPassed, run.maxLevel);
        const std::optional<float> rate = SumsPerMinute(run);
        if (rate) {
            recentRates.push_back(*rate);
        }
        if (run.level >= 1 && run.level <= static_cast<std::int32_t>(figures.levels.size())) {
            Level& level = figures.levels[static_cast<std::size_t>(run.level - 1)];
            ++level.runs;
            if (run.success == 1) {
                // A run counts stars from 1 and a level from 0: gold is 3 there and 2 here, and no
                // star becomes -1.
                level.bestStar = std::max(level.bestStar, std::clamp(run.stars - 1, -1, 2));
            }
            if (rate) {
                level.sumsPerMinute.push_back(*rate);
            }
        }
        const PlatformDateTime date = PlatformDateTime::Parse(run.date);
        if (date == PlatformDateTime::Earliest()) {
            continue;  // an undated run counts for its level only
        }
        // A date later than today gives a negative number, which both tests below turn away.
        const std::int64_t daysAgo = todayNumber - DayNumber(date);
        if (daysAgo >= 0 && daysAgo < static_cast<std::int64_t>(kDays)) {
            // Today lands at index 13, yesterday at 12 and the day 13 days ago at 0.
            figures.minutesPerDay[kDays - 1 - static_cast<std::size_t>(daysAgo)] += run.seconds / 60.0f;
        }
        if (daysAgo >= 0 && daysAgo < 7) {
            ++figures.runsThisWeek;
        }
    }
    for (Level& level : figures.levels) {
        if (level.sumsPerMinute.size() > kChartRuns) {
            level.sumsPerMinute.erase(level.sumsPerMinute.begin(),
                                      level.sumsPerMinute.end() - static_cast<std::ptrdiff_t>(kChartRuns));
        }
    }
    // With level 3 passed, level 4 is open; once the last level is passed, the clamp holds the
    // result there.
    figures.openLevel = std::clamp(highestPassed + 1, 1, static_cast<std::int32_t>(figures.levels.size()));
    figures.minutesToday = figures.minutesPerDay[kDays - 1];

    if (recentRates.size() > kTrendRuns) {
        recentRates.erase(recentRates.begin(), recentRates.end() - static_cast<std::ptrdiff_t>(kTrendRuns));
    }
    const auto mean = [](auto first, auto last) {
        return std::accumulate(first, last, 0.0f) / static_cast<float>(last - first);
    };
    if (recentRates.size() >= 2) {
        // An odd run goes to the newer half: five rates split into two before and three now. With
        // at least two rates neither half is empty, so mean never divides by zero.
        const auto middle = recentRates.begin() + static_cast<std::ptrdiff_t>(recentRates.size() / 2);
        figures.rateBefore = mean(recentRates.begin(), middle);
        figures.rateNow = mean(middle, recentRates.end());
    } else if (recentRates.size() == 1) {
        // With a single rate rateBefore stays empty, which makes Summary call the rate steady.
        figures.rateNow = recentRates.front();
    }
    return figures;
}

std::string PlayFigures::Summary() const {
    using engine::toolkit::Localization;
    const TextFormat::Culture culture = TextFormat::CultureOf(Localization::language());
    std::string text = runsThisWeek == 1 ? Localization::get("CornerWeekRunsOne")
                                         : TextFormat::Format(Localization::get("CornerWeekRuns"),
                                                              {std::int64_t{runsThisWeek}}, culture);
    text +=
        ", " + TextFormat::Format(Localization::get("CornerLevelOpen"), {std::int64_t{openLevel}}, culture);
    if (rateBefore && rateNow) {
        // Rates that print alike read as steady, not as "up from 4.1 to 4.1".
        const std::string before = TextFormat::Format("{0:F1}", {*rateBefore}, culture);
        const std::string now = TextFormat::Format("{0:F1}", {*rateNow}, culture);
        const char* key = before == now            ? "CornerRateSteady"
                          : *rateNow > *rateBefore ? "CornerRateUp"
                                                   : "CornerRateDown";
        text += ", " + TextFormat::Format(Localization::get(key), {*rateBefore, *rateNow}, culture);
    } else if (rateNow) {
        text +=
            ", " + TextFormat::Format(Localization::get("CornerRateSteady"), {*rateNow, *rateNow}, culture);
    }
    return text;
}
