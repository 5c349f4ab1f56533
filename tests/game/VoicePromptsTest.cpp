// The spoken prompts: the goal of each puzzle, the praise, the result, the language names of the
// cover, each after the game's own sound of that moment and never over another prompt; the voice
// preference; the play-again button of the results.
#include "engine/audio/AudioClip.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/toolkit/Localization.h"
#include "game/VoicePrompts.h"
#include "platform/core/BixApp.h"
#include "tests/game/GameWorld.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game_testing::GameWorld;
using game_testing::kFrame;
using Entry = engine::audio::HeadlessAudio::Entry;
using State = PlayManager::State;

// Plays through levels and the cover in a headless world and judges the prompts by the sound log,
// whose entries carry an action, a clip name and a time. A test notes logSize() before it acts and
// later reads what startsSince() finds from there on, so earlier sounds do not count. Moments are
// reached by writing to the PlayManager's fields, such as the remaining time, and stepping frames.
// Prompts are queued, so drain() has to run before the log is read for them.
class VoicePromptsTest : public ::testing::Test, public GameWorld {
  protected:
    // The clips started from log position `from` on, with their start times.
    std::vector<Entry> startsSince(std::size_t from) const {
        std::vector<Entry> starts;
        const auto& log = presentation.soundLog()->log();
        for (std::size_t i = from; i < log.size(); ++i) {
            if (log[i].action == "play") {
                starts.push_back(log[i]);
            }
        }
        return starts;
    }
    std::size_t logSize() const { return presentation.soundLog()->log().size(); }
    static float length(const std::string& clip) { return engine::audio::AudioClip::named(clip)->length(); }
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    static bool isVoice(const Entry& entry) { return entry.clip.rfind("Voice", 0) == 0; }
    // Index of the first start of a clip, or -1.
    static int find(const std::vector<Entry>& starts, const std::string& clip) {
        const auto it =
            std::find_if(starts.begin(), starts.end(), [&](const Entry& e) { return e.clip == clip; });
        return it == starts.end() ? -1 : static_cast<int>(it - starts.begin());
    }
    // Every voice clip starts once the sound before it has ended: no prompt covers a sound or a prompt.
    // The music loops under everything and is left out.
    void expectNoVoiceOverlaps(const std::vector<Entry>& starts) {
        // The latest start that does not loop. Each voice is compared with this one neighbour:
        // after a sound that starts at 10.0 and lasts 0.5, a voice may start from 10.5 on, with
        // 1e-6 of slack for rounding. Sounds that are not voices are not checked, as they may cut
        // in on a prompt.
        const Entry* before = nullptr;
        for (const Entry& entry : starts) {
            if (entry.loop) {
                continue;
            }
            if (before && isVoice(entry)) {
                EXPECT_GE(entry.time + 1e-6, before->time + length(before->clip))
                    << entry.clip << " starts while " << before->clip << " sounds";
            }
            before = &entry;
        }
    }
    // Lets the queued prompts play out.
    void drain() { step(5 * 64); }
};

TEST_F(VoicePromptsTest, TheGoalPraiseAndResultAreSaidAfterTheSoundsOfTheirMoments) {
    world.device().systemLanguage = "Spanish";
    // Taken before the level loads, because the countdown and the first goal belong to the
    // expected list.
    const std::size_t from = logSize();
    PlayManager& screen = playLevel(0);
    // Copied now, since the field holds another goal once the next puzzle is up; the clip's name
    // is built from it further down.
    const int firstGoal = screen.goal;
    ASSERT_GT(firstGoal, 0);
    step(2 * 64);
    screen.stars[0].successCount = 1;  // the first solved puzzle earns bronze
    // Pressing exactly what is missing solves the puzzle in one go: with a goal of 9 and a total
    // of 4 it presses 5.
    screen.ButtonPressed(screen.goal - screen.total, true);
    stepUntilState(State::Play);
    const int secondGoal = screen.goal;
    drain();
    // Leaves a single frame on the clock, so the level ends at once instead of being played out.
    screen.remainingTime = kFrame;
    ASSERT_TRUE(stepUntil([&] { return screen.state() == State::End; }));
    drain();

    const std::vector<Entry> starts = startsSince(from);
    // One puzzle was solved, hence the singular OneSum, and Star0 is bronze. Star stands twice,
    // once for earning it and once for the results.
    const std::vector<std::string> expected = {
        "CountdownStart", "VoiceEs" + std::to_string(firstGoal),
        "Success",        "Star",
        "VoiceEsGreat",   "VoiceEs" + std::to_string(secondGoal),
        "TimeEnded",      "Star",  // the results star
        "LevelOpen",      "VoiceEsOneSum",
        "VoiceEsStar0",
    };
    // Clips outside the list, such as the music, are passed over; the order and the repeats of the
    // listed ones must match exactly.
    std::vector<std::string> heard;
    for (const Entry& entry : starts) {
        if (std::find(expected.begin(), expected.end(), entry.clip) != expected.end()) {
            heard.push_back(entry.clip);
        }
    }
    EXPECT_EQ(heard, expected);
    // A clip of length zero would make the overlap checks below pass without proving anything.
    for (const std::string& clip : expected) {
        EXPECT_GT(length(clip), 0.0f) << clip << " is a generated asset";
    }
    expectNoVoiceOverlaps(starts);
    // The praise waits for the longer of the success and star sounds, the result for the level-open one.
    const Entry& success = starts[static_cast<std::size_t>(find(starts, "Success"))];
    const Entry& great = starts[static_cast<std::size_t>(find(starts, "VoiceEsGreat"))];
    // expectNoVoiceOverlaps looks at the nearest earlier start alone, so the longer of two sounds
    // that play together has to be checked here.
    EXPECT_GE(great.time + 1e-6, success.time + std::max(length("Success"), length("Star")));
    const Entry& open = starts[static_cast<std::size_t>(find(starts, "LevelOpen"))];
    const Entry& result = starts[static_cast<std::size_t>(find(starts, "VoiceEsOneSum"))];
    EXPECT_GE(result.time + 1e-6, open.time + length("LevelOpen"));
}

TEST_F(VoicePromptsTest, ResultSentences) {
    struct Case {
        int sums;
        int star;
        std::vector<std::string> prompts;
    };
    // A star of -1 leaves the star out and a count of -1 leaves the sums out. One sum has a clip
    // of its own, while zero takes the number and the plural.
    const Case cases[] = {
        {0, -1, {"0", "Sums"}},           {1, -1, {"OneSum"}}, {6, 0, {"6", "Sums", "Star0"}},
        {15, 2, {"15", "Sums", "Star2"}}, {-1, 1, {"Star1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VoicePrompts::ResultPrompts(c.sums, c.star), c.prompts)
            << c.sums << " sums, star " << c.star;
    }
    // A count with no spoken number says the star alone rather than a bare "sums".
    engine::toolkit::Localization::setLanguage("English");
    const std::size_t from = logSize();
    VoicePrompts::SayResult(999, 2, 0.0f);
    drain();
    // Not filtered by voice, so the comparison also shows that no other clip started.
    std::vector<std::string> heard;
    for (const Entry& entry : startsSince(from)) {
        heard.push_back(entry.clip);
    }
    EXPECT_EQ(heard, std::vector<std::string>{"VoiceEnStar2"});
}

TEST_F(VoicePromptsTest, EachLanguageSpeaksWithItsOwnClips) {
    // A language without clips of its own, such as Klingon, falls back to Spanish.
    const std::pair<const char*, const char*> cases[] = {
        {"Spanish", "Es"}, {"SpanishAndroid", "Es"}, {"English", "En"}, {"EnglishAndroid", "En"},
        {"French", "Fr"},  {"Portuguese", "Pt"},     {"Klingon", "Es"}, {"", "Es"},
    };
    for (const auto& [language, code] : cases) {
        EXPECT_EQ(VoicePrompts::LanguageCode(language), code) << language;
    }
    // Samples the numbers and each kind of sentence, so that a language lacking a recording is
    // noticed here and not as silence in the game.
    for (const char* code : {"Es", "En", "Fr", "Pt"}) {
        for (const std::string prompt :
             {"3", "17", "30", "Great", "Sums", "OneSum", "Star0", "Star2", "Language"}) {
            EXPECT_TRUE(engine::audio::AudioClip::named(std::string("Voice") + code + prompt)->exists())
                << code << prompt;
        }
    }
}

TEST_F(VoicePromptsTest, TheCoverSaysTheNameOfTheTouchedLanguage) {
    const std::pair<const char*, const char*> cases[] = {{"Esp", "VoiceEsLanguage"},
                                                         {"Eng", "VoiceEnLanguage"}};
    for (const auto& [button, clip] : cases) {
        SCOPED_TRACE(button);
        // A world of its own for each button keeps the sounds and the chosen language of one round
        // out of the next.
        GameWorld fresh;
        Vorsa::Framework::Managers::BixApp& app =
            fresh.world.createObject("BixApp")->addComponent<Vorsa::Framework::Managers::BixApp>();
        app.Initialize(false);
        // With the system in English, the Spanish clip after Esp shows that the voice follows the
        // touched button and not the device.
        fresh.world.device().systemLanguage = "English";
        fresh.world.loadScene("Cover");
        // Lets the cover's fade-in pass before the click.
        fresh.step(70);
        // The result is dropped on purpose: this clears what the cover has played so far, and the
        // next call returns the sounds from the click on.
        fresh.newSounds();
        fresh.click(button);
        fresh.step(64);
        const auto heard = fresh.newSounds();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), clip), 1);
    }
}

TEST_F(VoicePromptsTest, TheVoiceSettingOffSilencesEveryPromptButNoSound) {
    // Set before the level loads, so that the first goal is covered as well.
    world.preferences().setInt(VoicePrompts::kVoiceOnKey, 0);
    const std::size_t from = logSize();
    PlayManager& screen = playLevel(0);
    screen.stars[0].successCount = 1;
    solvePuzzle();
    drain();
    screen.remainingTime = kFrame;
    ASSERT_TRUE(stepUntil([&] { return screen.state() == State::End; }));
    drain();
    // Asked for directly, as this test never visits the cover.
    VoicePrompts::SayLanguage("En");
    drain();
    std::vector<std::string> heard;
    for (const Entry& entry : startsSince(from)) {
        EXPECT_FALSE(isVoice(entry)) << entry.clip;
        heard.push_back(entry.clip);
    }
    // The game's own sounds must still be there; otherwise a level that played nothing at all
    // would pass.
    for (const char* own : {"CountdownStart", "Success", "Star", "TimeEnded", "LevelOpen"}) {
        EXPECT_NE(std::find(heard.begin(), heard.end(), own), heard.end()) << own;
    }
    world.preferences().setInt(VoicePrompts::kVoiceOnKey, 1);
    // The same call now speaks with nothing reloaded in between, so a change of the setting takes
    // effect at once.
    VoicePrompts::SayLanguage("En");
    drain();
    EXPECT_EQ(newSounds().back(), "VoiceEnLanguage") << "on again";
}

TEST_F(VoicePromptsTest, TheLastSecondsOfTheClockAreLeftToItsTicks) {
    PlayManager& screen = playLevel(0);
    drain();
    // The first goal has been said by now, so the voices found from here on come from the puzzles
    // solved near the end.
    const std::size_t from = logSize();
    // Solved just before the ticks: the praise is asked for, and the first tick cuts it short.
    screen.remainingTime = screen.timeWarn + 0.25f;
    screen.ButtonPressed(screen.goal - screen.total, true);
    ASSERT_TRUE(stepUntil([&] { return find(startsSince(from), "TimeEnding") >= 0; }));
    stepUntilState(State::Play);
    // Solved during the ticks: no praise, and the next goal is left unsaid.
    screen.ButtonPressed(screen.goal - screen.total, true);
    ASSERT_TRUE(stepUntil([&] { return screen.state() == State::Finished1; }));

    const auto& log = presentation.soundLog()->log();
    const std::vector<Entry> starts = startsSince(from);
    const double tickTime = starts[static_cast<std::size_t>(find(starts, "TimeEnding"))].time;
    // Walks the raw log rather than the starts, because the stop entries are needed too.
    for (std::size_t i = from; i < log.size(); ++i) {
        if (log[i].action != "play" || !isVoice(log[i])) {
            continue;
        }
        EXPECT_LT(log[i].time, tickTime) << log[i].clip << " said during the last seconds";
        // Searching from this start onwards keeps a stop of an earlier play of the same clip from
        // counting.
        const bool stopped =
            std::any_of(log.begin() + static_cast<std::ptrdiff_t>(i), log.end(), [&](const Entry& e) {
                return e.action == "stop" && e.clip == log[i].clip && e.time <= tickTime + 1e-6;
            });
        // A prompt may also have ended by itself: one that starts 0.2 before the tick needs a stop
        // if it lasts 0.8, but none if it lasts 0.1.
        EXPECT_TRUE(stopped || log[i].time + length(log[i].clip) <= tickTime + 1e-6) << log[i].clip;
    }
}

TEST_F(VoicePromptsTest, PlayAgainReplaysTheSameLevelAndKeepsItsStar) {
    PlayManager& first = playLevel(1);
    first.stars[0].successCount = 1;
    solvePuzzle();
    first.remainingTime = kFrame;
    ASSERT_TRUE(stepUntil([&] { return first.state() == State::End; }));
    click("successButton/playAgainButton");
    // Latched on every check, since level select could come and go before the new level is in
    // play.
    bool sawLevelSelect = false;
    ASSERT_TRUE(stepUntil([&] {
        sawLevelSelect = sawLevelSelect || world.activeSceneName() == "Main";
        PlayManager* again = play();
        return again && again != &first && again->state() == State::Play;
    }));
    EXPECT_FALSE(sawLevelSelect) << "straight back into the level";
    EXPECT_EQ(manager()->currentLevelIndex, 1);
    // Levels and stars both count from 0, so this is the second level with bronze.
    EXPECT_EQ(manager()->GetLevelStar(1), 0) << "the bronze star of the first go is kept";
    EXPECT_EQ(play()->successCount, 0);
    // The replay has used up the request; if it stayed set, the continue below could not lead to
    // level select.
    EXPECT_FALSE(manager()->replayLevel);

    // The next go ends with continue, which goes back to level select as before.
    PlayManager& second = *play();
    second.remainingTime = kFrame;
    ASSERT_TRUE(stepUntil([&] { return second.state() == State::End; }));
    // The parent button this time, which continues instead of replaying.
    click("successButton");
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Main"; }));
}

TEST_F(VoicePromptsTest, PlayAgainWaitsForTheResultsLikeContinue) {
    PlayManager& screen = playLevel(0);
    // Called in the middle of play, where it must do nothing.
    screen.PlayAgain();
    step(64);
    // The same PlayManager after 64 frames means that the level was not reloaded.
    EXPECT_EQ(play(), &screen);
    EXPECT_EQ(screen.state(), State::Play);
    // No request may be left behind either, or the end of this level would turn into a replay
    // nobody asked for.
    EXPECT_FALSE(manager()->replayLevel);
}

}  // namespace
