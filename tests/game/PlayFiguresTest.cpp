// The parents' corner's figures from a prepared history of runs: per-level best star, runs and
// sums per minute, minutes per day over 14 days, the week's runs, the open level, the trend, and the
// summary line in both languages; and the history file the corner keeps.
#include "engine/storage/Storage.h"
#include "engine/toolkit/Localization.h"
#include "game/PlayFigures.h"
#include "game/PlayHistory.h"
#include "platform/core/PlatformFiles.h"
#include "tests/game/GameWorld.h"

#include <fstream>

namespace {

using game_testing::GameWorld;
using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::Managers::PlatformDateTime;
using Vorsa::Framework::Managers::PlatformFiles;

// The day the figures are reckoned from: index 13 of the minutes per day is this date, and earlier
// days count down from there.
const PlatformDateTime kToday{2026, 3, 10, 18, 0, 0};

// Success follows from the stars, so a run made with 0 stars is a failed one. Stars count from 1
// here, while the figures' bestStar counts from 0, with -1 for none.
PlayRun MakeRun(std::string date, int level, int sums, float seconds, int stars, int maxLevel) {
    PlayRun run;
    run.date = std::move(date);
    run.level = level;
    run.sums = sums;
    run.seconds = seconds;
    run.stars = stars;
    run.success = stars > 0 ? 1 : 0;
    run.maxLevel = maxLevel;
    return run;
}

// Six runs over three weeks: two levels passed, one abandoned run without a clock.
std::vector<PlayRun> PreparedHistory() {
    // In date order, oldest first, which the rates and the trend below rely on. The last argument
    // is the highest level passed by then, counted from 1.
    return {
        MakeRun("2026-02-20 10:00:00", 1, 3, 60.0f, 0, 0),  // 20 days ago: past both charts' days
        MakeRun("2026-03-01 10:00:00", 1, 4, 60.0f, 0, 0),  // 9 days ago: 1 minute
        MakeRun("2026-03-08 10:00:00", 1, 6, 60.0f, 2, 1),  // 2 days ago: silver, level 1 passed
        MakeRun("2026-03-10 09:00:00", 2, 5, 60.0f, 1, 2),  // today: bronze, level 2 passed
        MakeRun("2026-03-10 09:05:00", 2, 9, 90.0f, 1, 2),  // today, a doubled clock: 1.5 minutes
        MakeRun("2026-03-10 09:10:00", 3, 0, 0.0f, 0, 2),   // today, left at once: counts, no rate
    };
}

TEST(PlayFigures, APreparedHistoryGivesEachLevelsStarRunsAndRates) {
    const PlayFigures figures = PlayFigures::Compute(PreparedHistory(), ProgressRecord{}, kToday);
    struct Expected {
        int bestStar;
        int runs;
        std::vector<float> rates;
    };
    // The rate is sums * 60 / seconds: nine sums in 90 seconds give 6. The run on level 3 has no
    // seconds, so it counts as a run but adds no rate. Two stars in a run become bestStar 1.
    const Expected expected[] = {
        {1, 3, {3.0f, 4.0f, 6.0f}},
        {0, 2, {5.0f, 6.0f}},
        {-1, 1, {}},
        {-1, 0, {}},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(figures.levels[i].bestStar, expected[i].bestStar);
        EXPECT_EQ(figures.levels[i].runs, expected[i].runs);
        EXPECT_EQ(figures.levels[i].sumsPerMinute, expected[i].rates);
    }
    // The highest maxLevel among the runs is 2, so the level after it is open.
    EXPECT_EQ(figures.openLevel, 3);
    // The run of 8 March and the three of 10 March count. The one of 1 March is nine days back and
    // no longer belongs to the week.
    EXPECT_EQ(figures.runsThisWeek, 4);
    std::array<float, PlayFigures::kDays> minutes{};
    // The index is 13 minus the days gone by: nine days ago is 4, two days ago is 11. The run 20
    // days back would fall below 0 and appears nowhere.
    minutes[13 - 9] = 1.0f;
    minutes[13 - 2] = 1.0f;
    // Three runs share the day: 1 + 1.5 + 0 minutes.
    minutes[13] = 2.5f;
    EXPECT_EQ(figures.minutesPerDay, minutes);
    EXPECT_FLOAT_EQ(figures.minutesToday, 2.5f);
    // Five timed runs: the older two (3, 4) against the newer three (6, 5, 6).
    ASSERT_TRUE(figures.rateBefore && figures.rateNow);
    // With an odd number of timed runs the extra one goes to the newer half: (3 + 4) / 2 = 3.5
    // before and (6 + 5 + 6) / 3, about 5.67, now.
    EXPECT_FLOAT_EQ(*figures.rateBefore, 3.5f);
    EXPECT_FLOAT_EQ(*figures.rateNow, 17.0f / 3.0f);
}

TEST(PlayFigures, TheSavedProgressCountsWhereTheRunsAreGoneAndTheLastRunsAreCharted) {
    ProgressRecord progress;
    progress.maxLevel = 2;  // three levels passed, the fourth open
    progress.stars = {2, 1, 0, -1};
    std::vector<PlayRun> runs;
    runs.reserve(14);
    for (int i = 0; i < 14; ++i) {
        // Each run lasts one minute, so its rate equals its number of sums, which is i. The
        // charted rates then tell which runs were kept.
        runs.push_back(MakeRun("2026-03-10 08:00:00", 1, i, 60.0f, 0, 0));
    }
    const PlayFigures figures = PlayFigures::Compute(runs, progress, kToday);
    EXPECT_EQ(figures.openLevel, 4);
    EXPECT_EQ(figures.levels[0].bestStar, 2) << "a run without a star leaves the saved gold";
    // No run was made on this level, so its star can come from the saved progress alone.
    EXPECT_EQ(figures.levels[2].bestStar, 0);
    ASSERT_EQ(figures.levels[0].sumsPerMinute.size(), PlayFigures::kChartRuns);
    // The chart keeps the newest runs: rates 4 to 13 are ten of the fourteen, and 0 to 3 are
    // dropped.
    EXPECT_EQ(figures.levels[0].sumsPerMinute.front(), 4.0f) << "the oldest charted run is the fifth";
    EXPECT_EQ(figures.levels[0].sumsPerMinute.back(), 13.0f);
}

TEST(PlayFigures, RunsAcrossAMonthAndAYearEndFallOnTheirDays) {
    const PlatformDateTime newYear{2027, 1, 2, 9, 0, 0};
    // The first two runs are one second apart but fall on different days. The two minutes of the
    // first go whole to 31 December, although the midnight comes one second after its noted time.
    const std::vector<PlayRun> runs = {
        MakeRun("2026-12-31 23:59:59", 1, 1, 120.0f, 0, 0), MakeRun("2027-01-01 00:00:00", 1, 1, 60.0f, 0, 0),
        MakeRun("2026-12-20 12:00:00", 1, 1, 60.0f, 0, 0),  // 13 days before: the chart's first day
        MakeRun("not a date", 1, 1, 60.0f, 0, 0),           // counted for its level only
    };
    const PlayFigures figures = PlayFigures::Compute(runs, ProgressRecord{}, newYear);
    // Counted back from 2 January: 31 December is two days before, so 13 - 2 = 11.
    EXPECT_EQ(figures.minutesPerDay[11], 2.0f);
    EXPECT_EQ(figures.minutesPerDay[12], 1.0f);
    EXPECT_EQ(figures.minutesPerDay[0], 1.0f);
    // The run of 20 December is too old and the undated one belongs to no day, which leaves two.
    EXPECT_EQ(figures.runsThisWeek, 2);
    // The level's count needs no date, so the run with the unreadable one is included.
    EXPECT_EQ(figures.levels[0].runs, 4);
    // Only the day is compared: one o'clock in the morning still finds the run noted at 23:59:59.
    EXPECT_EQ(PlayFigures::MinutesOn(runs, PlatformDateTime{2026, 12, 31, 1, 0, 0}), 2.0f);
}

TEST(PlayFigures, TheSummaryReadsInTheScreensLanguage) {
    GameWorld game;  // the localization table
    using engine::toolkit::Localization;
    const PlayFigures figures = PlayFigures::Compute(PreparedHistory(), ProgressRecord{}, kToday);
    // One timed run has no older half to be compared with, so its own rate is reported as steady.
    PlayFigures one =
        PlayFigures::Compute({MakeRun("2026-03-10 08:00:00", 1, 4, 60.0f, 0, 0)}, ProgressRecord{}, kToday);
    PlayFigures down = figures;
    // Swaps the two values inside the optionals, which gives a falling trend without preparing a
    // second history.
    std::swap(*down.rateBefore, *down.rateNow);
    PlayFigures none = PlayFigures::Compute({}, ProgressRecord{}, kToday);
    struct Case {
        const char* language;
        const PlayFigures* figures;
        const char* summary;
    };
    // The cases cover the singular and plural of the runs, the three trends, and a history without
    // any rate, where that part of the sentence is left out. Rates are rounded to one decimal, 17
    // / 3 to 5.7, and Spanish writes a comma. SpanishAndroid reads as Spanish does.
    const Case cases[] = {
        {"English", &figures, "4 runs this week, level 3 open, sums per minute up from 3.5 to 5.7"},
        {"English", &down, "4 runs this week, level 3 open, sums per minute down from 5.7 to 3.5"},
        {"English", &one, "1 run this week, level 1 open, sums per minute steady at 4.0"},
        {"English", &none, "0 runs this week, level 1 open"},
        {"Spanish", &figures,
         "4 partidas esta semana, nivel 3 abierto, sumas por minuto: suben de 3,5 a 5,7"},
        {"SpanishAndroid", &one, "1 partida esta semana, nivel 1 abierto, sumas por minuto: 4,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        ASSERT_TRUE(Localization::setLanguage(c.language));
        EXPECT_EQ(c.figures->Summary(), c.summary);
    }
}

class PlayHistoryTest : public ::testing::Test, public GameWorld {};

TEST_F(PlayHistoryTest, KeepsTheLastThousandRunsInItsFileAndReadsThemBack) {
    // A player without a history file gets an empty list, not an error.
    EXPECT_TRUE(PlayHistory::Load().empty());
    std::vector<PlayRun> runs;
    runs.reserve(1005);
    // The number of sums marks each run. Of 1005 runs the first five, 0 to 4, must be dropped, so
    // the kept ones run from 5 to 1004.
    for (int i = 0; i < 1005; ++i) {
        runs.push_back(MakeRun("2026-03-10 08:00:00", 1, i, 60.0f, 0, 0));
    }
    ASSERT_TRUE(PlayHistory::Save(runs));
    const std::vector<PlayRun> kept = PlayHistory::Load();
    ASSERT_EQ(kept.size(), PlayHistory::kMaxRuns);
    EXPECT_EQ(kept.front().sums, 5) << "the oldest runs go first";
    EXPECT_EQ(kept.back().sums, 1004);
    EXPECT_EQ(PlayHistory::FileName(), "/playHistory_0.db");
}

TEST_F(PlayHistoryTest, AnUnreadableFileIsMovedAsideAndTheHistoryStartsAgain) {
    { std::ofstream(PlatformFiles::PathOf(PlayHistory::FileName())) << "{\"runs\":[{\"level\":\"one\"}]}"; }
    // The file is valid JSON, but its level is a text where a number belongs. Load() is what moves
    // it aside, so it has to come before the check for the renamed file.
    EXPECT_TRUE(PlayHistory::Load().empty());
    EXPECT_TRUE(engine::Storage::exists(PlatformFiles::PathOf(PlayHistory::FileName() + ".unreadable")));
    // With the old file out of the way, the history can be written and read under its usual name
    // again.
    ASSERT_TRUE(PlayHistory::Save({MakeRun("2026-03-10 08:00:00", 2, 3, 60.0f, 0, 0)}));
    ASSERT_EQ(PlayHistory::Load().size(), 1u);
}

TEST_F(PlayHistoryTest, OnlyLevelEndRecordsBecomeRuns) {
    struct Case {
        const char* record;
        bool run;
    };
    // A record becomes a run only with llamado 3 and a level from 1 up. Lines that are not JSON,
    // the empty one included, are refused without an error.
    const Case cases[] = {
        {R"({"llamado":3,"nivel":2,"nivelMaximo":2,"acciones":9,"sumas":7,"tiempo":60,"tiempoSuma":8.5,"exito":1,"tiempoTotal":80,"estrellas":2})",
         true},
        {R"({"llamado":2,"nivel":2})", false},
        {R"({"llamado":1,"idioma":"Spanish","creditos":0})", false},
        {R"({"llamado":3,"nivel":0,"sumas":1,"tiempo":60})", false},  // the test level
        {"Game Started", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(PlayHistory::FromRecord(c.record).has_value(), c.run);
    }
    const PlayRun run = *PlayHistory::FromRecord(cases[0].record);
    EXPECT_EQ(run.level, 2);
    EXPECT_EQ(run.maxLevel, 2);
    EXPECT_EQ(run.sums, 7);
    // The seconds come from tiempo, 60, and not from tiempoTotal, which is 80 in the same record.
    EXPECT_EQ(run.seconds, 60.0f);
    EXPECT_EQ(run.stars, 2);
    EXPECT_EQ(run.success, 1);
}

TEST_F(PlayHistoryTest, RunsOfCachedSessionsJoinTheHistoryOnceEach) {
    const std::string levelEnd =
        R"({"llamado":3,"nivel":1,"nivelMaximo":1,"sumas":6,"tiempo":60,"exito":1,"estrellas":1})";
    BixApp::GameSessionData cached;
    // A run taken from a session has no time of its own in the record, so it gets the start of the
    // session as its date.
    cached.date_start = "2026-03-09 10:00:00";
    // The level end is the third line, index 2. The line number counts all activity lines, not
    // just those that become runs.
    cached.game_info = {R"({"llamado":1,"idioma":"Spanish","creditos":0})", R"({"llamado":2,"nivel":1})",
                        levelEnd};
    // The history already holds the run of line 2 of another session, noted as it was played.
    PlayRun noted = *PlayHistory::FromRecord(levelEnd);
    // One minute later than the start of its session, so it can't be matched by date. What
    // identifies a run is its session together with its line.
    noted.date = "2026-03-10 11:00:00";
    noted.session = "2026-03-10 10:59:00";
    noted.line = 2;
    BixApp::GameSessionData open;
    open.date_start = noted.session;
    open.game_info = cached.game_info;

    // The noted run goes in first although the cached one is a day older, so the order checked
    // below comes from sorting.
    const std::vector<PlayRun> runs = PlayHistory::WithSessions({noted}, {cached, open});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].date, "2026-03-09 10:00:00") << "runs are kept in date order";
    EXPECT_EQ(runs[0].line, 2);
    EXPECT_EQ(runs[1].date, noted.date);
    // Feeding the result back with the same sessions must change nothing, as cached sessions may
    // be offered again.
    EXPECT_EQ(PlayHistory::WithSessions(runs, {cached, open}).size(), 2u) << "nothing is taken twice";
}

}  // namespace
