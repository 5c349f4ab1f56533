// The family's play settings: each one, set in the preferences or through the parents' corner,
// changes what the game does at once — sounds, voice, the level clock (doubled, or practice with no
// clock and no star), the left-handed play screen and the daily play limit's screen.
#include "engine/audio/AudioSource.h"
#include "engine/toolkit/Localization.h"
#include "game/ParentsCorner.h"
#include "game/PlayHistory.h"
#include "game/PlaySettings.h"
#include "game/TextFormat.h"
#include "platform/core/PlatformDateTime.h"
#include "tests/game/GameWorld.h"

namespace {

using game_testing::GameWorld;
using game_testing::kFrame;
using State = PlayManager::State;
using Vorsa::Framework::Managers::PlatformDateTime;

// The starting value of the fixture's own date, which a test may move on.
const PlatformDateTime kToday{2026, 3, 10, 18, 0, 0};

// Each test writes a setting into the preferences and then looks at the running game. The date is
// a member of the fixture, so that a test can also let a day go by.
class PlaySettingsTest : public ::testing::Test, public GameWorld {
  protected:
    PlaySettingsTest() {
        ParentsCorner::ResetRunState();
        // The source holds the fixture and reads today at each call, so a change to that member is
        // seen by the game at once.
        PlatformDateTime::SetNowSource([this] { return today; });
    }
    // Needed because the source points to this fixture: left in place, it would read a destroyed
    // object the next time the date is asked for.
    ~PlaySettingsTest() override { PlatformDateTime::SetNowSource({}); }

    void set(std::string_view key, int value) { world.preferences().setInt(key, value); }
    ParentsCorner& corner() { return *world.findObjectOfType<ParentsCorner>(); }
    // A run of so many minutes played today, in the corner's history.
    void playedToday(float minutes) {
        PlayRun run;
        run.date = today.ToText();
        run.level = 1;
        run.seconds = minutes * 60.0f;
        // Adds to the stored history instead of replacing it, so calls sum up: 10 and then 6
        // minutes make 16 for the day.
        std::vector<PlayRun> runs = PlayHistory::Load();
        runs.push_back(run);
        ASSERT_TRUE(PlayHistory::Save(runs));
    }

    PlatformDateTime today{kToday};
};

TEST_F(PlaySettingsTest, PreferencesOutOfRangeReadAsDefaults) {
    set(PlaySettings::kSoundOn, 7);
    set(PlaySettings::kClock, 3);
    set(PlaySettings::kDailyLimit, 45);
    set(PlaySettings::kLeftHanded, -1);
    // None of the four stored values is a valid choice: 3 is past the last clock setting and 45 is
    // not one of the offered limits. Each falls back on its own, to sound on, normal clock, no
    // limit and right-handed.
    const PlaySettings settings = PlaySettings::Load();
    EXPECT_TRUE(settings.soundOn);
    EXPECT_TRUE(settings.voiceOn) << "absent means on";
    EXPECT_EQ(settings.clock, PlaySettings::Clock::Normal);
    EXPECT_EQ(settings.dailyLimitMinutes, 0);
    EXPECT_FALSE(settings.leftHanded);
}

TEST_F(PlaySettingsTest, GameSoundsOffSilenceTheLevelButNotItsScore) {
    set(PlaySettings::kSoundOn, 0);
    PlayManager& screen = playLevel(0);
    EXPECT_FALSE(screen.object().getComponent<engine::audio::AudioSource>()->isPlaying()) << "no music";
    solvePuzzle();
    // Leaves a single frame on the clock, so the level ends at the next step instead of being
    // played out.
    screen.remainingTime = kFrame;
    stepUntilState(State::End);
    EXPECT_TRUE(newSounds().empty());
    // The solved puzzle still counts, so the setting touches what is heard and not how the level
    // is scored.
    EXPECT_EQ(screen.successCount, 1);

    set(PlaySettings::kSoundOn, 1);  // on again: the next level sounds at once
    playLevel(0);
    solvePuzzle();
    EXPECT_FALSE(newSounds().empty());
}

TEST_F(PlaySettingsTest, TheCornersButtonsStepEachSettingAndSayItsValue) {
    using engine::toolkit::Localization;
    startAtMain();
    step(40);  // the scene's fade-in
    Localization::setLanguage("English");
    corner().Show();
    step();
    struct Case {
        const char* button;
        const char* label;
        std::string_view key;
        int stored;
    };
    // The order of the rows matters, as each click goes on from the value the row before left: the
    // clock steps 0, 1, 2 and back to 0, the limit 0, 15, 30, 60 and back to 0.
    const Case cases[] = {
        {"ParentsCorner/Settings/Sound", "Game sounds: off", PlaySettings::kSoundOn, 0},
        {"ParentsCorner/Settings/Sound", "Game sounds: on", PlaySettings::kSoundOn, 1},
        {"ParentsCorner/Settings/Voice", "Voice: off", PlaySettings::kVoiceOn, 0},
        {"ParentsCorner/Settings/Clock", "Clock: double time", PlaySettings::kClock, 1},
        {"ParentsCorner/Settings/Clock", "Clock: none (practice, no star)", PlaySettings::kClock, 2},
        {"ParentsCorner/Settings/Clock", "Clock: normal", PlaySettings::kClock, 0},
        {"ParentsCorner/Settings/LeftHanded", "Left-handed: on", PlaySettings::kLeftHanded, 1},
        {"ParentsCorner/Settings/DailyLimit", "Daily limit: 15 minutes", PlaySettings::kDailyLimit, 15},
        {"ParentsCorner/Settings/DailyLimit", "Daily limit: 30 minutes", PlaySettings::kDailyLimit, 30},
        {"ParentsCorner/Settings/DailyLimit", "Daily limit: 60 minutes", PlaySettings::kDailyLimit, 60},
        {"ParentsCorner/Settings/DailyLimit", "Daily limit: none", PlaySettings::kDailyLimit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        click(c.button);
        step();
        const std::string path = std::string(c.button) + "/text";
        // The text object is looked up again after each click and asserted, so the test doesn't
        // depend on the button surviving a change.
        ASSERT_NE(object(path), nullptr);
        EXPECT_EQ(object(path)->getComponent<engine::toolkit::Label>()->text(), c.label);
        // The fallback of -1 tells a setting that was never stored from one stored as 0.
        EXPECT_EQ(world.preferences().getInt(c.key, -1), c.stored);
    }
}

TEST_F(PlaySettingsTest, ADoubledClockGivesTheLevelTwiceItsTime) {
    set(PlaySettings::kClock, 1);
    PlayManager& screen = playLevel(0);
    // Twice the 60 seconds that the level has on the normal clock.
    EXPECT_EQ(screen.playTime, 120.0f);
    EXPECT_EQ(screen.remainingTime, 120.0f);
    // 64 frames take exactly one second off: the doubled clock starts from more time but does not
    // run slower.
    step(64);
    EXPECT_EQ(screen.remainingTime, 119.0f);
    screen.remainingTime = kFrame;
    stepUntilState(State::End);
    // The results must name the doubled time, 120, and no sums, written the way the current
    // language writes numbers.
    EXPECT_EQ(screen.line1->text(),
              TextFormat::Format(engine::toolkit::Localization::get("Line1"), {std::int64_t{0}, 120.0f},
                                 TextFormat::CultureOf(engine::toolkit::Localization::language())));
}

TEST_F(PlaySettingsTest, PracticeHasNoClockNoStarAndItsExitShowsTheResults) {
    using engine::toolkit::Localization;
    set(PlaySettings::kClock, 2);
    PlayManager& screen = playLevel(0);
    EXPECT_FALSE(screen.timeLabel->object().activeInHierarchy()) << "no clock is shown";
    // 64 * 70 frames are 70 seconds, and the level must still be in play after them.
    step(64 * 70);  // longer than any level's clock
    EXPECT_EQ(screen.state(), State::Play);
    for (int i = 0; i < 5; ++i) {
        solvePuzzle();
    }
    EXPECT_EQ(screen.highestStar, -1) << "five sums earn bronze on the clock, nothing in practice";

    // With no clock to run out, leaving is how practice ends. The confirmed exit leads to the
    // results and not straight back to level select.
    click("exitButton");
    click("confirmExit/yesButton");
    stepUntilState(State::End);
    EXPECT_EQ(screen.line2->text(), Localization::get("PracticeLine"));
    EXPECT_FALSE(screen.resultStar->object().activeSelf());
    click("successButton");
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Main"; }));
    // The level ends as a finished one and not as a quit, yet without a star it leaves the highest
    // level at -1, none passed.
    EXPECT_EQ(manager()->action, "Finished");
    EXPECT_EQ(manager()->highestSuccessfulLevel, -1) << "practice opens no level";
}

TEST_F(PlaySettingsTest, LeftHandedPlayMovesTheControlsToTheOtherSide) {
    PlayManager& right = playLevel(0);
    // The positions are copied before the second playLevel(), which sets up the play screen anew.
    // The first screen is not used after that.
    const float exitX = right.exitButton->object().localPosition().x;
    const float barX = right.bar->object().parent()->localPosition().x;
    const float boardX = right.buttonsParent->localPosition().x;
    const float exitDestX = right.exitButtonDest.x;

    set(PlaySettings::kLeftHanded, 1);
    PlayManager& left = playLevel(0);
    // The controls are mirrored across a width of 1280: an x of 100 would become 1180.
    EXPECT_EQ(left.exitButton->object().localPosition().x, 1280.0f - exitX);
    // The place the button moves to has to be mirrored too, or it would travel back to the
    // right-handed side.
    EXPECT_EQ(left.exitButtonDest.x, 1280.0f - exitDestX);
    EXPECT_EQ(left.bar->object().parent()->localPosition().x, 1280.0f - barX);
    // The board is moved aside and not mirrored, so only the direction of the move is checked.
    EXPECT_GT(left.buttonsParent->localPosition().x, boardX) << "the board makes room for the bar";
    EXPECT_LT(left.goalLabel->object().parent()->localPosition().x,
              left.totalLabel->object().parent()->localPosition().x)
        << "goal = total still reads from left to right";
}

TEST_F(PlaySettingsTest, AtTheDailyLimitLevelSelectSaysSeeYouTomorrowUntilTheNextDay) {
    set(PlaySettings::kDailyLimit, 15);
    playedToday(10.0f);
    startAtMain();
    step();
    EXPECT_EQ(object("SeeYouTomorrow"), nullptr) << "10 of 15 minutes";

    // The level that crosses the limit is played to its end; level select then says goodbye.
    playedToday(6.0f);
    // Now 16 minutes are noted against a limit of 15, and the level can still be started: the
    // limit is applied on level select and not during play.
    playLevel(0);
    startAtMain();
    step();
    ASSERT_NE(object("SeeYouTomorrow"), nullptr);

    set(PlaySettings::kDailyLimit, 30);
    // Asks for the check directly, without loading the scene again. 16 minutes are under the new
    // limit of 30, so the screen that is already showing has to go.
    corner().CheckDailyLimit();
    EXPECT_EQ(object("SeeYouTomorrow"), nullptr) << "a higher limit applies at once";

    set(PlaySettings::kDailyLimit, 15);
    // The limit is back at 15, which the 16 minutes would exceed, but they were played on the 10th
    // and the date is now the 11th, so the new day starts from nothing.
    today.day += 1;
    corner().CheckDailyLimit();
    EXPECT_EQ(object("SeeYouTomorrow"), nullptr) << "a new day";
}

}  // namespace
