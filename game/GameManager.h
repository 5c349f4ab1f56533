// The game-wide manager that outlives scene loads: the player's level progress, the level template
// the play screen places, the game's sound settings, and the scene flow between level select
// ("Main") and play ("Play") as one stepped task waiting for action texts. Made from the stored
// template "GameManager" on first use. Works with Main and SceneStart, and reports activity records
// and saves progress through the platform bridge ServerComm when the running game has one.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/ProgressRecord.h"
#include "game/ServerComm.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameManager : public engine::Component {
  public:
    using Clip = std::shared_ptr<const engine::audio::AudioClip>;

    // The last action asked of the game flow ("PlayLevel", "OK", "Finished", "Quit"); none while
    // WaitForAction waits.
    std::optional<std::string> action;
    std::int32_t currentLevelIndex{-1};       // level being played; -1 plays the test level
    std::int32_t highestSuccessfulLevel{-1};  // highest level passed; -1 when none
    std::int32_t highestStar{-1};             // star of the level just played: -1 none, 0 bronze ... 2 gold
    std::int32_t mouseClicks{0};              // tile presses counted in the level just played
    float timePlayed{0.0f};                   // seconds the level clock ran
    std::int32_t numSums{0};                  // puzzles solved in the level just played
    bool replayLevel{false};                  // the level just finished starts again at once

    // ---- scene settings of the stored template ----
    std::string defaultLanguage;            // the toolkit's language while no bridge exists
    std::string testLevelPrefab;            // level template played when currentLevelIndex is -1
    std::vector<std::string> levelPrefabs;  // one level template per level, in level order
    Clip countdownBeepSound;                // each countdown digit
    float countdownBeepVolume{1.0f};
    Clip countdownStartSound;  // the countdown ends and the first puzzle shows
    float countdownStartVolume{1.0f};
    Clip timeEndingSound;  // each of the last seconds
    float timeEndingVolume{1.0f};
    Clip timeEndedSound;  // the level clock reaches zero
    float timeEndedVolume{1.0f};
    Clip successSound;  // a puzzle is solved
    float successVolume{1.0f};
    Clip starSound;  // a star appears
    float starVolume{1.0f};
    Clip levelOpenSound;  // the continue button enters; a level tile opens
    float levelOpenVolume{1.0f};

    // Plays one of the sound settings once at its volume, attached to no object.
    static void PlaySound(const Clip& clip, float volume);

    // The single game manager, made from the stored template "GameManager" on first use; nullptr
    // (logged) when the template is missing.
    static GameManager* instance();

    // The level template to place: the test level for index -1, else the level's own.
    std::string currentLevelPrefab() const;
    // The best star of a level: -1 not passed, 0 bronze, 1 silver, 2 gold (-1 for unknown levels).
    std::int32_t GetLevelStar(int index) const;
    // The name of the active scene.
    std::string GetSceneName() const;
    // Loads the scene of that name.
    void LoadLevel(const std::string& name);
    // The progress record of the current progress.
    ProgressRecord Progress() const;
    // Restores the progress from a progress record text; damaged text gives no or clamped progress.
    void RestoreState(const std::string& s);
    // Hands the progress record to the bridge's Save (only called when the bridge exists).
    void SaveState();

    // The scene flow: level select, fade-out, play, back; runs for the life of the manager.
    engine::Task DoPlay();
    // The flow when the manager was made on the play screen: replay the test level after each action.
    engine::Task DoTestLevel();
    // Clears action and waits until someone sets it.
    engine::Task WaitForAction();

  protected:
    void onCreate() override;
    void onQuit() override;

  private:
    // Records a level that ended with "Finished" and a star; tells level select what to animate
    // when it is shown (not when the level is played again straight away).
    void RecordResult(bool levelSelectShown);

    // Reports an activity record through the bridge, when there is one.
    void Report(const std::string& record);

    std::vector<std::int32_t> levelStars;  // best star per level template
    engine::Ref<ServerComm> _serverComm;   // the game's bridge, or none
    static inline engine::Ref<GameManager> _instance;
};
