// The play screen: creation, the per-frame dispatcher, countdown, clock, puzzles, results and exit.
#include "game/PlayManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RectTransform.h"
#include "engine/toolkit/Localization.h"
#include "game/GameManager.h"
#include "game/NumberButton.h"
#include "game/PlaySettings.h"
#include "game/SceneStart.h"
#include "game/TextFormat.h"
#include "game/Tween.h"
#include "game/Utf8Text.h"
#include "game/VoicePrompts.h"

#include <algorithm>

namespace {

// Sprite names of the results star, by the index of the star earned.
struct StarNames {
    const char* star;
    const char* glow;
};
// Indexed by highestStar, so the order must stay bronze, silver, gold.
constexpr StarNames kResultStarNames[] = {
    {"StarBronze", "StarBronzeGlow"},
    {"StarSilver", "StarSilverGlow"},
    {"StarGold", "StarGoldGlow"},
};

// Seconds a sound setting lasts (0 for none), so that a spoken prompt can follow it.
float Length(const GameManager::Clip& clip) {
    return clip ? clip->length() : 0.0f;
}

std::string Decimal(std::int32_t value) {
    return TextFormat::Format("{0}", {std::int64_t{value}});
}

// Numbers as the current language writes them ("12,0" in Spanish).
TextFormat::Culture TextCulture() {
    return TextFormat::CultureOf(engine::toolkit::Localization::language());
}

// Keep one decimal: UpdatePlay finds the tenths by their position in this text to time the ticking
// sound.
std::string Clock(float seconds) {
    return TextFormat::Format("{0:F1}", {seconds}, TextCulture());
}

// A null object is passed over, so callers need not test optional references.
void Show(engine::SceneObject* object, bool shown) {
    if (object) {
        object->setActive(shown);
    }
}

template <class T>
void ShowObjectOf(T* component, bool shown) {
    if (component) {
        component->object().setActive(shown);
    }
}

}  // namespace

// ---- creation and dispatch ----

bool PlayManager::HasSettings() const {
    // The rest of the class uses these references without testing them, so a setting that becomes
    // required belongs in this table. The optional ones, such as uiCamera, typewriter and
    // sceneStart, are tested where they are used.
    const std::pair<bool, const char*> required[] = {
        {static_cast<bool>(timeLabel), "timeLabel"},
        {static_cast<bool>(countdownLabel), "countdownLabel"},
        {static_cast<bool>(successCountLabel), "successCountLabel"},
        {static_cast<bool>(goalLabel), "goalLabel"},
        {static_cast<bool>(totalLabel), "totalLabel"},
        {static_cast<bool>(totalAnimatedLabel), "totalAnimatedLabel"},
        {static_cast<bool>(bar), "bar"},
        {static_cast<bool>(success), "success"},
        {static_cast<bool>(buttonsParent), "buttonsParent"},
        {static_cast<bool>(confirmExit), "confirmExit"},
        {static_cast<bool>(exitButton), "exitButton"},
        {static_cast<bool>(resultsTransform), "resultsTransform"},
        {static_cast<bool>(line1), "line1"},
        {static_cast<bool>(line2), "line2"},
        {static_cast<bool>(resultStar), "resultStar"},
        {static_cast<bool>(resultStarGlow), "resultStarGlow"},
        {static_cast<bool>(successButton), "successButton"},
    };
    for (const auto& [set, name] : required) {
        if (!set) {
            engine::Log::error(std::string("PlayManager has no ") + name + "; the level cannot be played");
            return false;
        }
    }
    return true;
}

// Prepares the whole screen and starts the countdown. When a required reference or the game
// manager is missing it returns early with ready_ unset, and onUpdate then does nothing.
void PlayManager::onCreate() {
    if (engine::SceneObject* tagged = engine::Engine::current().findWithTag("SceneStart")) {
        if (SceneStart* fades = tagged->getComponent<SceneStart>()) {
            sceneStart = fades->ref<SceneStart>();
        }
    }
    if (GameManager* manager = GameManager::instance()) {
        gameManager = manager->ref<GameManager>();
    }
    if (!HasSettings() || !gameManager) {
        return;
    }
    ready_ = true;

    const std::string level = gameManager->currentLevelPrefab();
    if (engine::SceneObject* board =
            level.empty() ? nullptr : engine::Engine::current().instantiate(level, buttonsParent.get())) {
        board->setLocalPosition({});
    }

    // Tiles registered before this point are dropped. They have to call AddNumberButton after it
    // and before the countdown ends, when Generate counts them.
    buttons.clear();
    flags.fill(false);
    digits.fill(0);
    exitButtonTransform = exitButton->object().ref();

    // Stays off through the countdown; UpdateCountdownStart turns it on together with the exit
    // button.
    if (auto* camera = uiCamera.get()) {
        camera->setEnabled(false);
    }
    countdownLabel->object().setActive(false);

    // The family's clock setting: the level's time doubled, or no clock at all for practice.
    const PlaySettings settings = PlaySettings::Load();
    practice_ = settings.Practice();
    // Overwrites the scene's value, so the result lines also speak of the adjusted time: 60
    // seconds doubled count as 120 there.
    playTime = settings.LevelTime(playTime);
    clockTime_ = 0.0f;
    timeLabel->setText(Clock(playTime));
    // In practice this value never falls, because UpdateTime returns before changing it; tests
    // against timeWarn then see the full level time.
    remainingTime = playTime;
    if (practice_) {
        timeLabel->setText("");
        if (engine::SceneObject* badge = timeLabel->object().parent()) {
            badge->setActive(false);
        }
    }

    goalLabel->setText("");
    totalLabel->setText("");
    successCountLabel->setText("0");
    successCount = 0;
    // The next digit to show. EnterCountdownAnimate shows it and then lowers it, so 3, 2 and 1
    // appear and 0 means the countdown is over.
    countdownDigit = 3;

    countdownTransform = countdownLabel->object().ref();
    totalAnimatedLabel->object().setActive(false);
    totalAnimatedTransform = totalAnimatedLabel->object().ref();

    for (const StarSprites& entry : stars) {
        ShowObjectOf(entry.star.get(), false);
        ShowObjectOf(entry.glow.get(), false);
    }
    line1->setText("");
    line2->setText("");
    resultStar->object().setActive(false);
    resultStarGlow->object().setActive(false);
    bar->setFillAmount(0.0f);

    // An index into stars, with -1 for none.
    highestStar = -1;
    exitButton->setEnabled(false);
    // The continue button waits off screen during play; it takes presses only once it slides in.
    SetContinueEnabled(false);

    EnterCountdownAnimate();
}

// Runs one state's step per frame. While a fade plays or the exit question is open nothing
// advances, so the clock and every state timer stand still together.
void PlayManager::onUpdate() {
    if (!ready_) {
        return;
    }
    const SceneStart* fades = sceneStart.get();
    if ((fades && fades->animating) || paused) {
        return;
    }
    switch (state_) {
        case State::CountdownAnimate:
            return UpdateCountdownAnimate();
        case State::CountdownWait:
            return UpdateCountdownWait();
        case State::CountdownFadeout:
            return UpdateCountdownFadeout();
        case State::CountdownStart:
            return UpdateCountdownStart();
        case State::Play:
            return UpdatePlay();
        case State::Success:
            return UpdateSuccess();
        case State::Finished1:
            return UpdateFinished1();
        case State::Finished2:
            return UpdateFinished2();
        case State::Finished3:
            return UpdateFinished3();
        case State::Finished4:
            return UpdateFinished4();
        case State::Finished5:
            return UpdateFinished5();
        case State::Finished6:
            return UpdateFinished6();
        case State::End:
            return UpdateEnd();
        case State::Delay:
            return UpdateDelay();
    }
}

// Shared by the timed states. The timer must be zero when a state begins, or its animation starts
// partway through.
float PlayManager::Advance(float duration) {
    timer += engine::Time::deltaTime();
    return Tween::Progress(timer, duration);
}

// May be null when the object has no audio source, so each caller tests the result.
engine::audio::AudioSource* PlayManager::LevelSound() const {
    return object().getComponent<engine::audio::AudioSource>();
}

// Parks the dispatcher in Delay and remembers where to go on. The timer is cleared here for the
// wait itself and again by UpdateDelay for the state that follows.
void PlayManager::DelayedGoto(float seconds, State theState) {
    delayTime = seconds;
    timer = 0.0f;
    state_ = State::Delay;
    nextState = theState;
}

void PlayManager::UpdateDelay() {
    timer += engine::Time::deltaTime();
    if (timer >= delayTime) {
        // The next state relies on this exact zero: UpdateFinished2 and UpdateFinished6 take it as
        // the sign of their first frame.
        timer = 0.0f;
        state_ = nextState;
    }
}

// ---- countdown ----

void PlayManager::EnterCountdownAnimate() {
    // The text is set before the count goes down: with 3 the label shows "3" and 2 is left for the
    // next round.
    countdownLabel->setText(Decimal(countdownDigit));
    --countdownDigit;
    countdownLabel->setAlpha(0.0f);
    countdownLabel->object().setLocalScale(countdownStartScale);
    countdownLabel->object().setActive(true);
    timer = 0.0f;
    state_ = State::CountdownAnimate;
}

void PlayManager::UpdateCountdownAnimate() {
    const float t = Advance(countdownGrowTime);
    if (engine::SceneObject* digit = countdownTransform.get()) {
        digit->setLocalScale(Tween::Lerp(countdownStartScale, countdownEndScale, t));
    }
    countdownLabel->setAlpha(t);
    if (t >= 1.0f) {
        timer = 0.0f;
        // Played once per digit, as it reaches full size; the change of state keeps it from
        // repeating.
        GameManager::PlaySound(gameManager->countdownBeepSound, gameManager->countdownBeepVolume);
        state_ = State::CountdownWait;
    }
}

void PlayManager::UpdateCountdownWait() {
    timer += engine::Time::deltaTime();
    if (timer >= countdownWaitTime) {
        timer = 0.0f;
        state_ = State::CountdownFadeout;
    }
}

void PlayManager::UpdateCountdownFadeout() {
    const float t = Advance(countdownFadeoutTime);
    countdownLabel->setAlpha(1.0f - t);
    if (t < 1.0f) {
        return;
    }
    // The digit was already lowered when shown, so 0 here means that "1" has just faded out.
    if (countdownDigit != 0) {
        EnterCountdownAnimate();
        return;
    }
    countdownLabel->object().setActive(false);
    GameManager::PlaySound(gameManager->countdownStartSound, gameManager->countdownStartVolume);
    timer = 0.0f;
    // Comes before SayGoal, which needs the new goal. The length of the start sound is passed
    // along so that the voice can follow it.
    Generate();
    VoicePrompts::SayGoal(goal, Length(gameManager->countdownStartSound));
    state_ = State::CountdownStart;
}

// The puzzle is already on the board during this wait, but ButtonPressed ignores presses until the
// state is Play.
void PlayManager::UpdateCountdownStart() {
    timer += engine::Time::deltaTime();
    if (timer < countdownStartTime) {
        return;
    }
    if (auto* camera = uiCamera.get()) {
        camera->setEnabled(true);
    }
    exitButton->setEnabled(true);
    if (engine::audio::AudioSource* music = LevelSound(); music && PlaySettings::Load().soundOn) {
        music->play();
    }
    state_ = State::Play;
}

// ---- clock and play ----

void PlayManager::UpdateTime() {
    // Called from both Play and Success, so the clock keeps running while a solved total pops.
    const float frame = engine::Time::deltaTime();
    gameManager->timePlayed += frame;
    clockTime_ += frame;
    if (practice_) {
        return;  // no clock: the level runs until the child stops it
    }
    // Stops at exactly 0, which lets UpdatePlay test for the end with an equality.
    remainingTime = std::max(remainingTime - frame, 0.0f);
    timeLabel->setText(Clock(remainingTime));
}

void PlayManager::UpdatePlay() {
    // A copy, because UpdateTime changes the label's text before the two are compared.
    const std::string before = timeLabel->text();
    UpdateTime();
    if (remainingTime == 0.0f && !practice_) {
        EndLevel();
        return;
    }
    // Below ten seconds the clock reads "9.0" (or "9,0"): the tenths sit at index 2 and tick to 0 once a
    // second.
    const std::string& after = timeLabel->text();
    // From "9.1" to "9.0" this is true once; further frames that still read "9.0" find the zero
    // already there. In "10.0" index 2 is the decimal mark, so no tick sounds at ten seconds or
    // above.
    const bool tenthsTurnedZero =
        after.size() > 2 && after[2] == '0' && (before.size() <= 2 || before[2] != '0');
    // The lower bound leaves out the last change to "0.0", where the end-of-time sound takes over.
    if (remainingTime > 0.5f && remainingTime <= timeWarn && tenthsTurnedZero) {
        VoicePrompts::Hush();
        GameManager::PlaySound(gameManager->timeEndingSound, gameManager->timeEndingVolume);
    }
}

// Reached when the clock runs out and from ConfirmExit in practice. It silences the level, locks
// the exit button and the tiles, and starts the chain of Finished states.
void PlayManager::EndLevel() {
    timer = 0.0f;
    // UpdateFinished1 slides the exit button away from here. The later slides reuse startPos, each
    // setting it before it begins.
    startPos = exitButtonTransform ? exitButtonTransform->localPosition() : Vec3{};
    exitButton->setEnabled(false);
    state_ = State::Finished1;
    if (engine::audio::AudioSource* music = LevelSound()) {
        music->stop();
    }
    BuildResultLines();
    VoicePrompts::Hush();
    GameManager::PlaySound(gameManager->timeEndedSound, gameManager->timeEndedVolume);
    for (const Ref<NumberButton>& tile : buttons) {
        if (NumberButton* number = tile.get(); number && number->Button()) {
            number->Button()->setEnabled(false);
        }
    }
}

// ---- puzzle ----

void PlayManager::AddNumberButton(NumberButton* b) {
    // The order of registration gives each tile its index, which Generate also uses for digits.
    if (b) {
        buttons.push_back(b->ref<NumberButton>());
    }
}

void PlayManager::ClearFlags() {
    flags.fill(false);
}

// Draws a value between min and max, both included, that has not been drawn since the last
// ClearFlags, and marks it. Bounds outside the flags are pulled in; -1 means that nothing was
// left.
std::int32_t PlayManager::Choose(int min, int max) {
    min = std::max(min, 0);
    max = std::min(max, static_cast<int>(flags.size()) - 1);
    // Checked up front because the drawing loop below repeats until it meets a free value and
    // would otherwise never end.
    bool anyLeft = false;
    for (int value = min; value <= max; ++value) {
        anyLeft = anyLeft || !flags[static_cast<std::size_t>(value)];
    }
    if (!anyLeft) {
        engine::Log::error("Every value from " + std::to_string(min) + " to " + std::to_string(max) +
                           " has been drawn; there is none left to choose");
        return -1;
    }
    engine::Random& random = engine::Random::current();
    for (;;) {
        // The upper bound of range is exclusive, hence the + 1.
        const int value = random.range(min, max + 1);
        if (!flags[static_cast<std::size_t>(value)]) {
            flags[static_cast<std::size_t>(value)] = true;
            return value;
        }
    }
}

// Gives the tiles different digits from 1 to 9, then picks the goal from two of them, so each
// puzzle has at least one solution.
void PlayManager::Generate() {
    const std::size_t n = buttons.size();
    if (n < kMinTiles || n > kMaxTiles) {
        engine::Log::error("The level template has " + std::to_string(n) +
                           " number tiles; a puzzle needs 2 to 6, so none is drawn");
        ClearPuzzle();
        return;
    }
    ClearFlags();
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t d = Choose(1, 9);
        if (d < 0) {
            // Choose has logged that the digits ran out; the board stays without a puzzle.
            ClearPuzzle();
            return;
        }
        if (NumberButton* tile = buttons[i].get()) {
            tile->SetDigit(d);
            // Releases the tile, to agree with the total of 0 set below.
            tile->SetActive(false);
        }
        digits[i] = d;
    }
    total = 0;
    totalLabel->setText("");

    // Two different tiles make the goal; a pair whose sum is a tile's own digit is drawn again.
    const auto isTileDigit = [this, n](std::int32_t value) {
        // Searches only the first n entries, the ones in use. With tiles 2, 3 and 5 the pair 2 + 3
        // is refused, as the 5 alone would solve it, while 2 + 5 = 7 is kept. The largest digit
        // plus any other exceeds every tile, so an acceptable pair always exists.
        return std::find(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(n), value) !=
               digits.begin() + static_cast<std::ptrdiff_t>(n);
    };
    do {
        goal = 0;
        // The flags marked digits until now and mark tile positions from here on. Clearing them on
        // each try also frees the positions of a refused pair.
        ClearFlags();
        for (int pick = 0; pick < 2; ++pick) {
            const std::int32_t position = Choose(0, static_cast<int>(n) - 1);
            if (position < 0) {
                ClearPuzzle();  // logged by Choose
                return;
            }
            goal += digits[static_cast<std::size_t>(position)];
        }
    } while (isTileDigit(goal));
    goalLabel->setText(Decimal(goal));
}

// Leaves goal at 0, the value by which ButtonPressed knows that there is no puzzle.
void PlayManager::ClearPuzzle() {
    goal = 0;
    total = 0;
    goalLabel->setText("");
    totalLabel->setText("");
    digits.fill(0);
    for (const Ref<NumberButton>& tile : buttons) {
        if (NumberButton* number = tile.get()) {
            number->ClearDigit();
            number->SetActive(false);
        }
    }
}

void PlayManager::ButtonPressed(int digit, bool active) {
    // A board without a puzzle (goal 0) has nothing to solve.
    if (state_ != State::Play || goal == 0) {
        return;
    }
    gameManager->mouseClicks += 1;
    // Pressing a tile adds its digit and releasing it takes the digit away: 4 and then 7 make 11,
    // and releasing the 4 leaves 7.
    total += active ? digit : -digit;
    totalLabel->setText(total == 0 ? std::string() : Decimal(total));
    if (total != goal) {
        return;
    }

    totalAnimatedLabel->setText(totalLabel->text());
    totalAnimatedLabel->object().setLocalScale({1.0f, 1.0f, 1.0f});
    totalAnimatedLabel->setAlpha(1.0f);
    totalAnimatedLabel->object().setActive(true);

    // UpdateSuccess measures the pop with this timer, so it has to start from zero.
    timer = 0.0f;
    GameManager::PlaySound(gameManager->successSound, gameManager->successVolume);

    successCount += 1;
    gameManager->numSums += 1;
    successCountLabel->setText(Decimal(successCount));

    // At least 1, so that a setting of 0 does not divide by zero.
    const float barSize = static_cast<float>(std::max(barSuccessCount, 1));
    // Capped at a full bar: with barSuccessCount 20, 5 solved puzzles give 0.25 and 25 give 1.
    const float fill = static_cast<float>(std::min(successCount, barSuccessCount)) / barSize;
    bar->setFillAmount(fill);
    // The bar fills upwards from its origin at the bottom, and y grows down the screen.
    const float barHeight = bar->rectTransform() ? bar->rectTransform()->size().y : 0.0f;
    // With a bar 400 high and a fill of 0.25 the marker sits at y = -100, level with the top of
    // the filled part.
    success->setLocalPosition({0.0f, -fill * barHeight, 0.0f});

    float ownSounds = Length(gameManager->successSound);
    // Practice earns no star.
    for (std::size_t i = 0; i < stars.size() && !practice_; ++i) {
        // An exact match is enough because the count rises by one at a time, so each threshold is
        // met once.
        if (stars[i].successCount == successCount) {
            highestStar = static_cast<std::int32_t>(i);
            startTask(DoShowStar(stars[i]));
            // The praise waits for the longer of the two sounds, as both start now.
            ownSounds = std::max(ownSounds, Length(gameManager->starSound));
            break;
        }
    }
    // In the last seconds the clock's ticks speak instead.
    if (remainingTime > timeWarn) {
        VoicePrompts::SayPraise(ownSounds);
    }
    // Leaving Play also blocks further presses until the next puzzle has been drawn.
    state_ = State::Success;
}

// ---- success pop and results ----

void PlayManager::UpdateSuccess() {
    UpdateTime();
    const float t = Advance(successTime);
    if (engine::SceneObject* pop = totalAnimatedTransform.get()) {
        pop->setLocalScale(Tween::Lerp({1.0f, 1.0f, 1.0f}, successScale, t));
    }
    totalAnimatedLabel->setAlpha(1.0f - t);
    if (t >= 1.0f) {
        totalAnimatedLabel->object().setActive(false);
        // Drawn while the state is still Success, so the board is complete before presses count
        // again.
        Generate();
        if (remainingTime > timeWarn) {
            VoicePrompts::SayGoal(goal, 0.0f);
        }
        // If the clock ran out during the pop, the next UpdatePlay finds remainingTime at 0 and
        // ends the level.
        state_ = State::Play;
    }
}

void PlayManager::BuildResultLines() {
    using engine::toolkit::Localization;
    const TextFormat::Culture culture = TextCulture();
    if (practice_) {
        // Practice has no clock: the lines say how long the child played and that no star is given.
        line1Text =
            TextFormat::Format(Localization::get("Line1"), {std::int64_t{successCount}, clockTime_}, culture);
        line2Text = Localization::get("PracticeLine");
        return;
    }
    line1Text =
        TextFormat::Format(Localization::get("Line1"), {std::int64_t{successCount}, playTime}, culture);
    // The separate text for no solved puzzle also avoids a division by zero. With 12 solved in 60
    // seconds the line gets 5 seconds per puzzle.
    line2Text = successCount != 0 ? TextFormat::Format(Localization::get("Line2"),
                                                       {playTime / static_cast<float>(successCount)}, culture)
                                  : Localization::get("Line2Alt");
}

void PlayManager::UpdateFinished1() {
    const float t = Advance(exitButtonExitTime);
    if (engine::SceneObject* exit = exitButtonTransform.get()) {
        exit->setLocalPosition(Tween::SmoothLerp(startPos, exitButtonDest, t));
    }
    if (t >= 1.0f) {
        startPos = resultsTransform->localPosition();
        timer = 0.0f;
        DelayedGoto(delay, State::Finished2);
    }
}

void PlayManager::UpdateFinished2() {
    // True on the first frame only, since Advance then moves the timer on.
    if (timer == 0.0f) {
        resultsTransform->setActive(true);
    }
    const float t = Advance(resultsEnterTime);
    resultsTransform->setLocalPosition(Tween::SmoothLerp(startPos, resultsDest, t));
    if (t >= 1.0f) {
        charCount = 0;
        DelayedGoto(delay, State::Finished3);
    }
}

// Types text into label a character at a time and returns true on a call that finds it complete,
// so an empty text is done at once. charCount must be 0 when a line begins.
bool PlayManager::TypeLine(const std::string& text, Label* label) {
    const auto length = static_cast<std::int32_t>(Utf8Text::Length(text));
    if (charCount >= length) {
        return true;
    }
    // Counts down here, unlike in the other states. The wait before leaves it at 0, so the first
    // character appears without a delay.
    timer -= engine::Time::deltaTime();
    if (timer > 0.0f) {
        return false;
    }
    // Catches up after a slow frame: with a charDelay of 0.05 and a frame of 0.12 the timer goes
    // from -0.12 to 0.03 and three characters appear.
    do {
        if (charCount >= length) {
            break;
        }
        charCount += 1;
        label->setText(Utf8Text::Prefix(text, static_cast<std::size_t>(charCount)));
        timer += charDelay;
        // The click sounds on every second character.
        if (charCount % 2 == 0) {
            if (engine::audio::AudioSource* click = typewriter.get(); click && PlaySettings::Load().soundOn) {
                click->play();
            }
        }
    } while (timer <= 0.0f);
    return false;
}

void PlayManager::UpdateFinished3() {
    if (TypeLine(line1Text, line1.get())) {
        charCount = 0;
        DelayedGoto(delay, State::Finished4);
    }
}

void PlayManager::UpdateFinished4() {
    if (!TypeLine(line2Text, line2.get())) {
        return;
    }
    charCount = 0;
    // Taken here because both ways on, with or without a star, end in UpdateFinished6, which
    // slides the button from this place.
    startPos = successButton->localPosition();
    DelayedGoto(delay, highestStar >= 0 ? State::Finished5 : State::Finished6);
}

void PlayManager::UpdateFinished5() {
    const StarNames& names = kResultStarNames[std::clamp(highestStar, 0, 2)];
    resultStar->setSpriteName(names.star);
    resultStarGlow->setSpriteName(names.glow);
    StarSprites sprites;
    sprites.star = resultStar;
    sprites.glow = resultStarGlow;
    startTask(DoShowStar(sprites));
    // Waits for the three phases of DoShowStar plus the usual pause. Leaving the state at once
    // also keeps the star from being started again on the next frame.
    DelayedGoto(growTime + shrinkTime + fadeoutTime + delay, State::Finished6);
}

void PlayManager::UpdateFinished6() {
    // Sound, voice and button are set off once, on the first frame of the slide. The button takes
    // presses while still moving, which Finished allows for.
    if (timer == 0.0f) {
        GameManager::PlaySound(gameManager->levelOpenSound, gameManager->levelOpenVolume);
        VoicePrompts::SayResult(successCount, highestStar, Length(gameManager->levelOpenSound));
        SetContinueEnabled(true);
    }
    const float t = Advance(successButtonEnterTime);
    successButton->setLocalPosition(Tween::SmoothLerp(startPos, successButtonDest, t));
    if (t >= 1.0f) {
        state_ = State::End;
    }
}

// Nothing moves any more; the screen waits for Finished or PlayAgain.
void PlayManager::UpdateEnd() {}

void PlayManager::SetContinueEnabled(bool enabled) {
    if (auto* next = successButton->getComponent<engine::toolkit::Button>()) {
        next->setEnabled(enabled);
    }
}

void PlayManager::Finished() {
    // Only the continue button ends a level, and only once the results have brought it in.
    if (!ready_ || (state_ != State::Finished6 && state_ != State::End)) {
        return;
    }
    // Handed over before the fade or the action begins, so the result is in place when "Finished"
    // is acted on.
    gameManager->highestStar = highestStar;
    if (SceneStart* fades = sceneStart.get()) {
        fades->Fadeout("Finished");
    } else {
        gameManager->action = "Finished";
    }
}

void PlayManager::PlayAgain() {
    // Repeats the test in Finished, so that an early press cannot leave replayLevel set while the
    // level goes on.
    if (!ready_ || (state_ != State::Finished6 && state_ != State::End)) {
        return;
    }
    gameManager->replayLevel = true;
    Finished();
}

// Runs as a task beside the state machine: the glow grows, shrinks to normal size and fades, with
// the star appearing just before the fade. The sprites are taken by value because the task
// outlives the call, and each reference is looked up again after every frame in case its object
// has gone.
engine::Task PlayManager::DoShowStar(StarSprites sprites) {
    if (GameManager* manager = gameManager.get()) {
        GameManager::PlaySound(manager->starSound, manager->starVolume);
    }
    if (Sprite* glow = sprites.glow.get()) {
        glow->object().setActive(true);
    }
    const Vec3 startScale = Tween::Uniform(0.01f);
    const Vec3 largeScale = Tween::Uniform(growScale);
    if (Sprite* glow = sprites.glow.get()) {
        glow->object().setLocalScale(startScale);
    }
    float elapsed = 0.0f;
    while (elapsed < growTime) {
        co_await engine::nextFrame();
        elapsed += engine::Time::deltaTime();
        if (Sprite* glow = sprites.glow.get()) {
            glow->object().setLocalScale(
                Tween::SmoothLerp(startScale, largeScale, Tween::Progress(elapsed, growTime)));
        }
    }
    elapsed = 0.0f;
    while (elapsed < shrinkTime) {
        co_await engine::nextFrame();
        elapsed += engine::Time::deltaTime();
        if (Sprite* glow = sprites.glow.get()) {
            glow->object().setLocalScale(
                Tween::SmoothLerp(largeScale, Tween::Uniform(1.0f), Tween::Progress(elapsed, shrinkTime)));
        }
    }
    if (Sprite* icon = sprites.star.get()) {
        icon->object().setActive(true);
    }
    elapsed = 0.0f;
    // Read once before the fade, so each frame sets its alpha from the same base colour.
    const Color glowColor = sprites.glow ? sprites.glow->color() : Color::white();
    while (elapsed < fadeoutTime) {
        co_await engine::nextFrame();
        elapsed += engine::Time::deltaTime();
        if (Sprite* glow = sprites.glow.get()) {
            glow->setColor(glowColor.withAlpha(1.0f - Tween::Progress(elapsed, fadeoutTime)));
        }
    }
}

// ---- exit ----

void PlayManager::RequestExit() {
    // Stops the dispatcher, and with it the clock, until CancelExit or a practice ConfirmExit
    // clears it.
    paused = true;
    if (engine::audio::AudioSource* music = LevelSound()) {
        music->pause();
    }
    Show(confirmExit.get(), true);
}

void PlayManager::CancelExit() {
    paused = false;
    if (engine::audio::AudioSource* music = LevelSound()) {
        music->unPause();
    }
    Show(confirmExit.get(), false);
}

void PlayManager::ConfirmExit() {
    // In practice the exit ends the level on its results, the only way a level without a clock ends.
    if (practice_ && ready_ && (state_ == State::Play || state_ == State::Success)) {
        // Without this the dispatcher would stay stopped and the results would never play.
        paused = false;
        Show(confirmExit.get(), false);
        // A pop may be halfway through, and UpdateSuccess will not run again to hide it.
        totalAnimatedLabel->object().setActive(false);
        EndLevel();
        return;
    }
    // Here paused stays set, so the level stands still while it is being left.
    if (SceneStart* fades = sceneStart.get()) {
        fades->Fadeout("Quit");
    } else if (GameManager* manager = gameManager.get()) {
        manager->action = "Quit";
    }
}
