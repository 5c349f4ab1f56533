// The play screen's controller (scene "Play", object tagged "PlayManager"): places the level template,
// counts down, draws and scores puzzles, runs the clock and the exit, and shows the results and star.
// A state machine stepped once per frame that stands still during scene fades and the exit
// confirmation. Works with NumberButton, SceneStart and GameManager.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Vec3.h"
#include "engine/render/Color.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/FilledSprite.h"
#include "engine/toolkit/InputCamera.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"
#include "game/StarSprites.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GameManager;
class NumberButton;
class SceneStart;

class PlayManager : public engine::Component {
  public:
    enum class State : std::int32_t {
        CountdownAnimate = 0,
        CountdownWait = 1,
        CountdownFadeout = 2,
        CountdownStart = 3,
        Play = 4,
        Success = 5,
        Finished1 = 6,
        Finished2 = 7,
        Finished3 = 8,
        Finished4 = 9,
        Finished5 = 10,
        Finished6 = 11,
        End = 12,
        Delay = 13,
    };

    template <class T>
    using Ref = engine::Ref<T>;
    using Label = engine::toolkit::Label;
    using Sprite = engine::toolkit::Sprite;
    using Color = engine::render::Color;
    using Vec3 = engine::Vec3;

    // ---- scene settings (the play scene sets them all) ----
    Ref<Label> timeLabel;                        // the level clock
    Ref<Label> countdownLabel;                   // the countdown digit
    Ref<Label> successCountLabel;                // solved puzzles
    Ref<Label> goalLabel;                        // the goal
    Ref<Label> totalLabel;                       // the running total
    Ref<Label> totalAnimatedLabel;               // copy of the total that pops when a puzzle is solved
    Ref<engine::toolkit::InputCamera> uiCamera;  // delivers the screen's clicks while enabled
    float playTime{0.0f};                        // seconds on the level clock
    float countdownGrowTime{0.0f};               // seconds a countdown digit grows in
    float countdownWaitTime{0.0f};               // seconds a grown digit stays
    float countdownFadeoutTime{0.0f};            // seconds a digit fades out
    float countdownStartTime{0.0f};              // seconds between the first puzzle and the clock
    Vec3 countdownStartScale{1.0f, 1.0f, 1.0f};  // a countdown digit's scale as it starts growing...
    Vec3 countdownEndScale{1.0f, 1.0f, 1.0f};    // ...and when grown
    float successTime{0.0f};                     // seconds of the success pop of the total
    Vec3 successScale{1.0f, 1.0f, 1.0f};         // scale the popping total grows to
    float timeWarn{0.0f};                        // seconds left from which the last seconds tick
    Color inactiveNormal;                        // tile colours while off: normal, hovered, pressed
    Color inactiveHover;
    Color inactivePressed;
    Color activeNormal;  // tile colours while on
    Color activeHover;
    Color activePressed;
    std::vector<StarSprites> stars;          // index 0 bronze, 1 silver, 2 gold
    float growScale{1.0f};                   // star award: the glow grows from 0.01 to this scale...
    float growTime{0.0f};                    // ...in this many seconds,
    float shrinkTime{0.0f};                  // shrinks back to 1 in this many,
    float fadeoutTime{0.0f};                 // and fades out in this many
    Ref<engine::toolkit::FilledSprite> bar;  // progress bar, fill 0 to 1
    std::int32_t barSuccessCount{0};         // solved puzzles that fill the bar
    Ref<engine::SceneObject> success;        // marker that rides up the bar
    Ref<engine::SceneObject> buttonsParent;  // where the level template is placed
    Ref<engine::SceneObject> confirmExit;    // the exit confirmation
    Ref<engine::toolkit::Button> exitButton;
    float exitButtonExitTime{0.0f};             // the exit button leaves the screen in this many seconds...
    Vec3 exitButtonDest;                        // ...to this local position
    Ref<engine::SceneObject> resultsTransform;  // the results panel
    float resultsEnterTime{0.0f};
    Vec3 resultsDest;
    Ref<Label> line1;  // result lines
    Ref<Label> line2;
    Ref<Sprite> resultStar;  // star of the results panel and its glow
    Ref<Sprite> resultStarGlow;
    Ref<engine::SceneObject> successButton;  // the continue button
    float successButtonEnterTime{0.0f};
    Vec3 successButtonDest;
    float delay{0.0f};                           // pause between result steps
    Ref<engine::audio::AudioSource> typewriter;  // typing click
    float charDelay{0.0f};                       // seconds per typed character

    // ---- runtime state ----
    State nextState{State::CountdownAnimate};  // entered when a Delay ends
    float delayTime{0.0f};                     // length of the current Delay
    float timer{0.0f};                         // seconds in the current state (typing counts down)
    std::int32_t countdownDigit{3};            // next countdown digit to show
    Ref<engine::SceneObject> countdownTransform;
    Ref<engine::SceneObject> totalAnimatedTransform;
    float remainingTime{0.0f};  // seconds left on the clock
    Ref<engine::SceneObject> exitButtonTransform;
    Vec3 startPos;                           // start of the element moving in the current results step
    bool paused{false};                      // the exit confirmation is shown
    std::vector<Ref<NumberButton>> buttons;  // the board's tiles, in registration order
    std::array<bool, 10> flags{};            // values already drawn by Choose
    std::array<std::int32_t, 6> digits{};    // the digit of each tile, by position in buttons
    std::int32_t goal{0};
    std::int32_t total{0};
    std::int32_t successCount{0};  // puzzles solved in this level
    std::int32_t highestStar{-1};  // index in stars of the last star awarded; -1 when none
    std::string line1Text;
    std::string line2Text;
    std::int32_t charCount{0};  // characters of the line being typed that are shown
    Ref<SceneStart> sceneStart;
    Ref<GameManager> gameManager;

    // The most tiles a board may have, and the fewest a puzzle needs.
    static constexpr std::size_t kMaxTiles = 6;
    static constexpr std::size_t kMinTiles = 2;

    // The current state.
    State state() const { return state_; }

    // ---- puzzle and score ----
    // Registers a tile of the board.
    void AddNumberButton(NumberButton* b);
    // Forgets the values drawn so far.
    void ClearFlags();
    // A random value from min to max inclusive that has not been drawn since ClearFlags; -1 (logged)
    // when every value of the range has been drawn.
    std::int32_t Choose(int min, int max);
    // Draws a new puzzle: distinct digits on the tiles, all off, and a goal that two tiles make.
    void Generate();
    // Updates the total after a tile click and detects a solved puzzle.
    void ButtonPressed(int digit, bool active);

    // ---- states: each handler runs once per frame while its state is current ----
    // Shows the next countdown digit, small and clear, and starts its growth.
    void EnterCountdownAnimate();
    // The digit grows in; then it beeps.
    void UpdateCountdownAnimate();
    // The grown digit stays a moment.
    void UpdateCountdownWait();
    // The digit fades out; then the next digit, or the first puzzle with the start sound.
    void UpdateCountdownFadeout();
    // A short wait after the first puzzle; then clicks, the exit button, the music and the clock.
    void UpdateCountdownStart();
    // Runs the clock; at zero blocks the board and starts the results, else ticks the last seconds.
    void UpdatePlay();
    // Advances the level clock by the frame's time, down to zero, and shows it.
    void UpdateTime();
    // The solved total pops while the clock runs; then a new puzzle.
    void UpdateSuccess();
    // The exit button leaves the screen.
    void UpdateFinished1();
    // The results panel slides in.
    void UpdateFinished2();
    // The first result line is typed.
    void UpdateFinished3();
    // The second result line is typed.
    void UpdateFinished4();
    // The results star is awarded.
    void UpdateFinished5();
    // The continue button slides in with the level-open sound.
    void UpdateFinished6();
    // Ends a Delay once its time has passed.
    void UpdateDelay();
    // Waits for the continue button.
    void UpdateEnd();
    // Waits delay seconds in the Delay state, then enters theState.
    void DelayedGoto(float delay, State theState);

    // ---- exit and end ----
    // Shows the exit confirmation and freezes the level.
    void RequestExit();
    // Hides the confirmation; the level goes on where it was.
    void CancelExit();
    // Fades out and leaves the level with "Quit".
    void ConfirmExit();
    // The continue button: hands the star to the game manager and fades out with "Finished".
    void Finished();
    // The play-again button beside continue: hands over the star like continue, then the same
    // level starts again without going back to level select.
    void PlayAgain();

    // Awards one star: its glow flares and fades, and the star stays shown.
    engine::Task DoShowStar(StarSprites sprites);

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    // Advances timer by the frame's time and returns the step's progress over duration.
    float Advance(float duration);
    // Types the next characters of text into label; true once the whole text was shown at the start of the
    // frame.
    bool TypeLine(const std::string& text, Label* label);
    // The level is over: blocks the board, stops the level sound and starts the results.
    void EndLevel();
    // Leaves the board without a puzzle: no goal, no total, every tile off and blank.
    void ClearPuzzle();
    // Lets the continue button take presses, or stops it.
    void SetContinueEnabled(bool enabled);
    // Builds the two result lines from the localized texts.
    void BuildResultLines();
    // The level sound on the controller's own object, or nullptr.
    engine::audio::AudioSource* LevelSound() const;
    // True when every setting the controller needs is set; logs the first one missing.
    bool HasSettings() const;

    State state_{State::CountdownAnimate};
    bool ready_{false};      // creation found every setting
    bool practice_{false};   // the level has no clock and earns no star
    float clockTime_{0.0f};  // seconds the level has been played
};
