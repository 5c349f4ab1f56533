// The play screen's settings are gathered at the top, tuned for 5-to-8-year-olds: a minute on the
// clock, a short friendly countdown, stars at 5, 10 and 15 solved puzzles, a bar full at 15, and
// ticks in the last five seconds. The builder below only lays out and wires.
#include "app/scenes/PlayScene.h"

#include "app/scenes/SceneParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"
#include "engine/toolkit/FilledSprite.h"
#include "engine/toolkit/InputCamera.h"
#include "game/PlayCues.h"
#include "game/PlayManager.h"
#include "game/PlaySettings.h"
#include "game/SceneStart.h"

namespace {

using engine::Vec3;
using engine::render::Color;

// ---- scene settings ----
constexpr float kTransitionTime = 0.5f;
constexpr float kPlayTime = 60.0f;
constexpr float kTimeWarn = 5.5f;  // ticks as the clock shows 5.0, 4.0, 3.0, 2.0 and 1.0
constexpr float kCountdownGrowTime = 0.45f;
constexpr float kCountdownWaitTime = 0.3f;
constexpr float kCountdownFadeoutTime = 0.25f;
constexpr float kCountdownStartTime = 0.4f;
constexpr Vec3 kCountdownStartScale{0.3f, 0.3f, 1.0f};
constexpr Vec3 kCountdownEndScale{1.0f, 1.0f, 1.0f};
constexpr float kSuccessTime = 0.5f;
constexpr Vec3 kSuccessScale{2.2f, 2.2f, 1.0f};
// Off tiles orange, on tiles blue: a pair that colour-blind children tell apart too.
constexpr Color kInactiveNormal = Color::fromBytes(0xFF, 0xA5, 0x1F);
constexpr Color kInactiveHover = Color::fromBytes(0xFF, 0xB8, 0x4D);
constexpr Color kInactivePressed = Color::fromBytes(0xE0, 0x8A, 0x00);
constexpr Color kActiveNormal = Color::fromBytes(0x3E, 0x9B, 0xFF);
constexpr Color kActiveHover = Color::fromBytes(0x66, 0xB0, 0xFF);
constexpr Color kActivePressed = Color::fromBytes(0x1F, 0x7C, 0xE6);
constexpr int kBronzeAt = 5;
constexpr int kSilverAt = 10;
constexpr int kGoldAt = 15;
constexpr int kBarSuccessCount = 15;
constexpr float kStarGrowScale = 2.0f;
constexpr float kStarGrowTime = 0.35f;
constexpr float kStarShrinkTime = 0.25f;
constexpr float kStarFadeoutTime = 0.6f;
constexpr float kExitButtonExitTime = 0.4f;
constexpr float kResultsEnterTime = 0.6f;
constexpr float kSuccessButtonEnterTime = 0.5f;
constexpr float kResultDelay = 0.35f;
constexpr float kCharDelay = 0.045f;
constexpr float kMusicVolume = 0.35f;
// Cues: a wobble of the total badge as it passes the goal, a beat of the clock badge at each of the
// last seconds.
constexpr float kWobbleTime = 0.5f;
constexpr float kWobbleAngle = 10.0f;
constexpr float kWobbleSwings = 3.0f;
constexpr float kPulseScale = 1.15f;
constexpr float kPulseTime = 0.35f;
constexpr float kTypewriterVolume = 0.6f;

// ---- layout (logical pixels) ----
constexpr Vec3 kExitButtonPos{64.0f, 64.0f, 0.0f};
constexpr Vec3 kExitButtonDest{64.0f, -120.0f, 0.0f};
constexpr Vec3 kBoardCentre{570.0f, 488.0f, 0.0f};
// The results panel covers the whole board of the largest level (goal and total badges, two rows of
// tiles and their shadows), with the continue button on its lower right corner.
constexpr Vec3 kResultsStart{600.0f, -330.0f, 0.0f};
constexpr Vec3 kResultsDest{600.0f, 388.0f, 0.0f};
constexpr float kResultsScale = 813.0f / 600.0f;  // the panel's size against the layout below
constexpr Vec3 kSuccessButtonStart{985.0f, 830.0f, 0.0f};
constexpr Vec3 kSuccessButtonDest{985.0f, 625.0f, 0.0f};
constexpr Vec3 kPlayAgainOffset{-132.0f, 0.0f, 0.0f};  // left of continue, a finger's gap between
constexpr float kBarHeight = 400.0f;

template <class T>
engine::Ref<T> RefOf(T& component) {
    return component.template ref<T>();
}

// Calls an operation of the controller from a button, for as long as the controller exists.
void OnClick(engine::toolkit::Button& button, PlayManager& controller, void (PlayManager::*operation)()) {
    button.onClick.subscribe([manager = RefOf(controller), operation] {
        if (PlayManager* live = manager.get()) {
            (live->*operation)();
        }
    });
}

void BuildHeader(PlayManager& manager, PlayCues& cues) {
    engine::toolkit::Button& exit =
        SceneParts::Button("exitButton", nullptr, "ButtonExit", kExitButtonPos, {88.0f, 88.0f});
    OnClick(exit, manager, &PlayManager::RequestExit);
    manager.exitButton = RefOf(exit);

    auto& clock =
        SceneParts::Decoration("clock", nullptr, "ClockBadge", {640.0f, 58.0f, 0.0f}, {189.0f, 75.0f});
    cues.clockBadge = RefOf(clock);
    cues.clockPicture = "ClockBadge";
    cues.clockWarningPicture = "ClockBadgeWarning";
    manager.timeLabel =
        RefOf(SceneParts::Label("timeLabel", &clock.object(), "", {30.0f, -1.0f, 0.0f}, {110.0f, 60.0f}, 38));
    auto& count =
        SceneParts::Decoration("count", nullptr, "CountBadge", {1160.0f, 58.0f, 0.0f}, {163.0f, 75.0f});
    manager.successCountLabel = RefOf(SceneParts::Label("successCountLabel", &count.object(), "",
                                                        {30.0f, -1.0f, 0.0f}, {84.0f, 60.0f}, 38));

    auto& goal = SceneParts::Decoration("goal", nullptr, "GoalBadge", {kBoardCentre.x - 170.0f, 205.0f, 0.0f},
                                        {160.0f, 160.0f});
    manager.goalLabel =
        RefOf(SceneParts::Label("goalLabel", &goal.object(), "", {0.0f, -3.0f, 0.0f}, {120.0f, 110.0f}, 76));
    SceneParts::Label("equals", nullptr, "=", {kBoardCentre.x, 200.0f, 0.0f}, {80.0f, 100.0f}, 96);
    auto& total = SceneParts::Decoration("total", nullptr, "TotalBadge",
                                         {kBoardCentre.x + 170.0f, 205.0f, 0.0f}, {120.0f, 120.0f});
    cues.totalBadge = RefOf(total);
    cues.totalPicture = "TotalBadge";
    cues.totalOverPicture = "TotalBadgeOver";
    manager.totalLabel =
        RefOf(SceneParts::Label("totalLabel", &total.object(), "", {0.0f, -3.0f, 0.0f}, {100.0f, 80.0f}, 56));
    manager.totalAnimatedLabel = RefOf(SceneParts::Label("totalAnimatedLabel", &total.object(), "",
                                                         {0.0f, -3.0f, 0.0f}, {100.0f, 80.0f}, 56));
}

StarSprites BuildBarStar(engine::SceneObject& stars, const std::string& name, const std::string& picture,
                         int successCount) {
    const float y = -kBarHeight * static_cast<float>(successCount) / static_cast<float>(kBarSuccessCount);
    engine::SceneObject& holder = SceneParts::Object(name, &stars, {0.0f, y, 0.0f});
    SceneParts::Decoration("slot", &holder, "StarSlot", {}, {56.0f, 56.0f});
    StarSprites sprites;
    sprites.glow = RefOf(SceneParts::Decoration("glow", &holder, picture + "Glow", {}, {112.0f, 112.0f}));
    sprites.star = RefOf(SceneParts::Decoration("star", &holder, picture, {}, {56.0f, 56.0f}));
    sprites.successCount = successCount;
    return sprites;
}

void BuildBar(PlayManager& manager) {
    // The frame's channel is 32x400 and sits 13 pixels inside its edges; the bar's origin is the
    // channel's bottom centre, from which the fill and the marker go up.
    auto& frame = SceneParts::Decoration("barFrame", nullptr, "ProgressBarFrame", {1104.0f, 428.0f, 0.0f},
                                         {58.7f, 426.7f});
    engine::SceneObject& barObject =
        SceneParts::Object("bar", &frame.object(), {0.0f, 200.0f, 0.0f}, {32.0f, kBarHeight});
    engine::render::RectTransform::of(barObject).setPivot({0.5f, 1.0f});
    auto& fill = barObject.addComponent<engine::toolkit::FilledSprite>("ProgressBarFill");
    fill.setFillDirection(engine::render::FillDirection::Vertical);
    fill.setRaycastTarget(false);
    manager.bar = RefOf(fill);
    manager.barSuccessCount = kBarSuccessCount;
    manager.success =
        SceneParts::Decoration("success", &barObject, "BarMarker", {}, {60.0f, 60.0f}).object().ref();

    engine::SceneObject& stars = SceneParts::Object("stars", &barObject, {62.0f, 0.0f, 0.0f});
    manager.stars = {
        BuildBarStar(stars, "Bronze", "StarBronze", kBronzeAt),
        BuildBarStar(stars, "Silver", "StarSilver", kSilverAt),
        BuildBarStar(stars, "Gold", "StarGold", kGoldAt),
    };
}

engine::toolkit::Label& ResultLine(const std::string& name, engine::SceneObject& results, float y) {
    auto& line = SceneParts::Label(name, &results, "", {-98.0f * kResultsScale, y * kResultsScale, 0.0f},
                                   {330.0f * kResultsScale, 84.0f * kResultsScale}, 32);
    line.style().wrap = true;
    line.style().horizontal = engine::render::HorizontalAlign::Left;
    line.style().vertical = engine::render::VerticalAlign::Bottom;
    return line;
}

void BuildResults(PlayManager& manager) {
    engine::SceneObject& results = SceneParts::Object("resultsTransform", nullptr, kResultsStart);
    results.setActive(false);
    // Tall enough to dim the whole screen wherever the panel is on its way in.
    SceneParts::Dimmer("dimmer", &results, {640.0f - kResultsDest.x, 0.0f, 0.0f}, {1280.0f, 2400.0f});
    SceneParts::Decoration("panel", &results, "ResultsPanel", {},
                           {600.0f * kResultsScale, 413.0f * kResultsScale});
    // Each line sits on its dotted guide of the panel, wrapping upwards onto a second row if needed.
    manager.line1 = RefOf(ResultLine("line1", results, -44.0f));
    manager.line2 = RefOf(ResultLine("line2", results, 44.0f));
    // The disc holds an empty star outline until a star is awarded over it; with no star it stays.
    const Vec3 disc{183.0f * kResultsScale, 55.0f * kResultsScale, 0.0f};
    const float starSize = 96.0f * kResultsScale;
    SceneParts::Decoration("emptyStar", &results, "StarEmpty", disc, {starSize, starSize});
    manager.resultStarGlow = RefOf(SceneParts::Decoration("resultStarGlow", &results, "StarBronzeGlow", disc,
                                                          {150.0f * kResultsScale, 150.0f * kResultsScale}));
    manager.resultStar =
        RefOf(SceneParts::Decoration("resultStar", &results, "StarBronze", disc, {starSize, starSize}));
    manager.resultsTransform = results.ref();
    manager.resultsEnterTime = kResultsEnterTime;
    manager.resultsDest = kResultsDest;

    engine::toolkit::Button& next =
        SceneParts::Button("successButton", nullptr, "ButtonContinue", kSuccessButtonStart, {104.0f, 104.0f});
    OnClick(next, manager, &PlayManager::Finished);
    // Play again rides beside continue, in the same slide.
    engine::toolkit::Button& again = SceneParts::Button("playAgainButton", &next.object(), "ButtonPlayAgain",
                                                        kPlayAgainOffset, {104.0f, 104.0f});
    OnClick(again, manager, &PlayManager::PlayAgain);
    manager.successButton = next.object().ref();
    manager.successButtonEnterTime = kSuccessButtonEnterTime;
    manager.successButtonDest = kSuccessButtonDest;

    engine::SceneObject& typewriter = *engine::Engine::current().createObject("typewriter");
    auto& click = typewriter.addComponent<engine::audio::AudioSource>();
    click.setClip(engine::audio::AudioClip::named("Typewriter"));
    click.setVolume(kTypewriterVolume);
    manager.typewriter = RefOf(click);
}

void BuildExitConfirmation(PlayManager& manager) {
    engine::SceneObject& confirm = SceneParts::Object("confirmExit", nullptr, {640.0f, 360.0f, 0.0f});
    SceneParts::Dimmer("dimmer", &confirm, {}, {1280.0f, 720.0f});
    auto& panel = SceneParts::Sprite("panel", &confirm, "Panel", {}, {480.0f, 320.0f});
    panel.setSliced({64.0f, 60.0f, 64.0f, 72.0f});
    // Pictures rather than words, and never the cross that opened it: a big green "play on" that
    // draws the eye, and beside it a smaller house that goes back to the levels.
    SceneParts::Label("question", &confirm, "?", {0.0f, -92.0f, 0.0f}, {80.0f, 90.0f}, 80);
    OnClick(
        SceneParts::Button("yesButton", &confirm, "ButtonLeave", {-118.0f, 40.0f, 0.0f}, {104.0f, 104.0f}),
        manager, &PlayManager::ConfirmExit);
    OnClick(SceneParts::Button("noButton", &confirm, "ButtonStay", {78.0f, 30.0f, 0.0f}, {156.0f, 156.0f}),
            manager, &PlayManager::CancelExit);
    confirm.setActive(false);
    manager.confirmExit = confirm.ref();
}

void ApplySettings(PlayManager& manager) {
    manager.playTime = kPlayTime;
    manager.countdownGrowTime = kCountdownGrowTime;
    manager.countdownWaitTime = kCountdownWaitTime;
    manager.countdownFadeoutTime = kCountdownFadeoutTime;
    manager.countdownStartTime = kCountdownStartTime;
    manager.countdownStartScale = kCountdownStartScale;
    manager.countdownEndScale = kCountdownEndScale;
    manager.successTime = kSuccessTime;
    manager.successScale = kSuccessScale;
    manager.timeWarn = kTimeWarn;
    manager.inactiveNormal = kInactiveNormal;
    manager.inactiveHover = kInactiveHover;
    manager.inactivePressed = kInactivePressed;
    manager.activeNormal = kActiveNormal;
    manager.activeHover = kActiveHover;
    manager.activePressed = kActivePressed;
    manager.growScale = kStarGrowScale;
    manager.growTime = kStarGrowTime;
    manager.shrinkTime = kStarShrinkTime;
    manager.fadeoutTime = kStarFadeoutTime;
    manager.exitButtonExitTime = kExitButtonExitTime;
    manager.exitButtonDest = kExitButtonDest;
    manager.delay = kResultDelay;
    manager.charDelay = kCharDelay;
}

// Moves an object along x by an amount, or to its mirror place across the screen's middle.
void ShiftX(engine::SceneObject* object, float by) {
    if (object) {
        Vec3 position = object->localPosition();
        position.x += by;
        object->setLocalPosition(position);
    }
}

void MirrorX(engine::SceneObject* object) {
    if (object) {
        ShiftX(object, 1280.0f - 2.0f * object->localPosition().x);
    }
}

// Left-handed play: the exit button, the solved count and the progress bar change sides, and the
// board (goal, total and tiles) moves over to the free side, keeping its reading order. The clock
// stays in the middle and the results keep their place.
void MirrorForLeftHand(engine::Engine& engine, PlayManager& manager) {
    MirrorX(manager.exitButton ? &manager.exitButton->object() : nullptr);
    manager.exitButtonDest.x = 1280.0f - manager.exitButtonDest.x;
    MirrorX(manager.successCountLabel ? manager.successCountLabel->object().parent() : nullptr);
    MirrorX(manager.bar ? manager.bar->object().parent() : nullptr);
    const float boardShift = 2.0f * (640.0f - kBoardCentre.x);
    ShiftX(manager.goalLabel ? manager.goalLabel->object().parent() : nullptr, boardShift);
    ShiftX(engine.find("equals"), boardShift);
    ShiftX(manager.totalLabel ? manager.totalLabel->object().parent() : nullptr, boardShift);
    ShiftX(manager.buttonsParent.get(), boardShift);
    ShiftX(manager.countdownLabel ? &manager.countdownLabel->object() : nullptr, boardShift);
}

}  // namespace

void PlayScene::Build(engine::Engine& engine) {
    SceneParts::Sprite("Background", nullptr, "BackgroundPlay", {640.0f, 360.0f, 0.0f}, {1280.0f, 720.0f});
    auto& camera = engine.createObject("uiCamera")->addComponent<engine::toolkit::InputCamera>();

    engine::SceneObject& controller = *engine.createObject("PlayManager");
    controller.setTag("PlayManager");
    PlayManager& manager = controller.addComponent<PlayManager>();
    auto& music = controller.addComponent<engine::audio::AudioSource>();
    music.setClip(engine::audio::AudioClip::named("PlayLoop"));
    music.setLoop(true);
    music.setVolume(kMusicVolume);
    manager.uiCamera = RefOf(camera);
    ApplySettings(manager);

    // The cues come after the controller, so that each frame they show what it has just done.
    PlayCues& cues = engine.createObject("playCues")->addComponent<PlayCues>();
    cues.playManager = RefOf(manager);
    cues.wobbleTime = kWobbleTime;
    cues.wobbleAngle = kWobbleAngle;
    cues.wobbleSwings = kWobbleSwings;
    cues.pulseScale = kPulseScale;
    cues.pulseTime = kPulseTime;

    BuildHeader(manager, cues);
    manager.buttonsParent = SceneParts::Object("buttonsParent", nullptr, kBoardCentre).ref();
    BuildBar(manager);
    // The countdown digits stand on a dimmed screen, never over the bare tiles.
    auto& cover = SceneParts::Dimmer("countdownCover", nullptr, {640.0f, 360.0f, 0.0f}, {1280.0f, 720.0f});
    cover.setColor(SceneParts::kInk.withAlpha(0.6f));
    cues.countdownCover = cover.object().ref();
    auto& countdown = SceneParts::Label("countdownLabel", nullptr, "", {kBoardCentre.x, 440.0f, 0.0f},
                                        {320.0f, 320.0f}, 240);
    countdown.setColor(SceneParts::kWhite);
    manager.countdownLabel = RefOf(countdown);
    BuildResults(manager);
    BuildExitConfirmation(manager);
    if (PlaySettings::Load().leftHanded) {
        MirrorForLeftHand(engine, manager);
    }

    engine::SceneObject& fader = SceneParts::Fader(nullptr);
    engine::SceneObject& fades = *engine.createObject("SceneStart");
    fades.setTag("SceneStart");
    SceneStart& sceneStart = fades.addComponent<SceneStart>();
    sceneStart.transitionTime = kTransitionTime;
    sceneStart.faderObject = fader.ref();
}
