// The level-select screen's settings are gathered at the top; the builder below only lays out.
#include "app/scenes/MainScene.h"

#include "app/scenes/ParentsCornerScene.h"
#include "app/scenes/SceneParts.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/InputCamera.h"
#include "engine/toolkit/Localization.h"
#include "game/LevelButton.h"
#include "game/LevelTileLook.h"
#include "game/Main.h"
#include "game/OfflineNote.h"
#include "game/SceneStart.h"

namespace {

// ---- scene settings ----
constexpr float kTransitionTime = 0.5f;  // each scene fade
// At this scale a tile of 160 pixels becomes 200 wide, which still leaves 40 pixels to its
// neighbour at a pitch of 220.
constexpr float kOpenGrowScale = 1.25f;  // pop of a newly opened tile
constexpr float kOpenGrowTime = 0.25f;   // each half of the pop
constexpr float kStarDelay = 0.4f;       // before and after a tile's star animation
constexpr float kGlowGrowScale = 2.2f;
constexpr float kGlowGrowTime = 0.35f;
constexpr float kGlowShrinkTime = 0.25f;
constexpr float kGlowFadeoutTime = 0.5f;

// ---- layout ----
// The way back to the cover (the language choice) at the top-left corner, a finger's size.
constexpr engine::Vec3 kBackToCoverPos{64.0f, 64.0f, 0.0f};
// Centred at 64, the button reaches from 16 to 112 in both directions, so it keeps 16 pixels from
// the screen's edges.
constexpr float kBackToCoverSize = 96.0f;
// Sets both the number of tiles built and the centring of their row, so the row stays centred when
// it changes.
constexpr int kLevels = 4;
constexpr float kTileSize = 160.0f;
constexpr float kTilePitch = 220.0f;
constexpr float kTilesY = 330.0f;

// Builds one level's tile and returns its LevelButton for Main's list. The level counts from 0,
// while object names and the printed number count from 1. The holder keeps the shadow and the tile
// as siblings; the number, glow and star icon are children of the tile and move and scale with it.
LevelButton& BuildLevelTile(engine::SceneObject& levels, int level) {
    // Centres the row on x = 640: the offsets run from -1.5 to 1.5 pitches, so level 0 lands at
    // 640 - 330 = 310 and level 3 at 970.
    const float x = 640.0f + (static_cast<float>(level) - (kLevels - 1) / 2.0f) * kTilePitch;
    engine::SceneObject& holder =
        SceneParts::Object("Level" + std::to_string(level + 1), &levels, {x, kTilesY, 0.0f});
    engine::toolkit::Sprite& shadow =
        SceneParts::Decoration("shadow", &holder, "LevelTileShadow", {0.0f, 10.0f, 0.0f}, {200.0f, 200.0f});

    engine::toolkit::Button& button =
        SceneParts::Button("tile", &holder, "LevelTileOpen", {}, {kTileSize, kTileSize});
    button.setDisabledColor(SceneParts::kWhite);  // the locked picture shows a closed level
    engine::SceneObject& tile = button.object();
    engine::toolkit::Label& number = SceneParts::Label("number", &tile, std::to_string(level + 1),
                                                       {0.0f, -3.0f, 0.0f}, {96.0f, 96.0f}, 64);
    // The glow and the icon share a centre near the tile's top right corner, as y grows downwards.
    // The glow is made first so that the smaller icon is drawn over it.
    engine::toolkit::Sprite& glow =
        SceneParts::Decoration("star", &tile, "StarBronzeGlow", {51.0f, -51.0f, 0.0f}, {128.0f, 128.0f});
    engine::toolkit::Sprite& icon =
        SceneParts::Decoration("checkmark", &tile, "StarBronze", {51.0f, -51.0f, 0.0f}, {64.0f, 64.0f});

    tile.addComponent<LevelTileLook>().number = number.object().ref();
    LevelButton& levelButton = tile.addComponent<LevelButton>();
    // The field names differ from the objects' names: star receives the glow, and checkmark
    // receives the star picture itself.
    levelButton.star = glow.ref<engine::toolkit::Sprite>();
    levelButton.checkmark = icon.ref<engine::toolkit::Sprite>();
    levelButton.delay = kStarDelay;
    levelButton.growScale = kGlowGrowScale;
    levelButton.growTime = kGlowGrowTime;
    levelButton.shrinkTime = kGlowShrinkTime;
    levelButton.fadeoutTime = kGlowFadeoutTime;
    // The shadow is not a child of the tile, so it needs its own reference to follow what happens
    // to the tile.
    levelButton.shadow = shadow.object().ref();
    return levelButton;
}

// The offline note in the top right corner, under the scene fader.
void BuildOfflineNote(engine::SceneObject& controller) {
    // Sprites are placed by their centre: 1119 - 153 = 966 and 74 - 66 = 8, so the card covers the
    // same rectangle as the cover scene's offline note.
    engine::toolkit::Sprite& panel =
        SceneParts::Decoration("offlineNote", nullptr, "Panel", {1119.0f, 74.0f, 0.0f}, {306.0f, 132.0f});
    panel.setSliced({64.0f, 60.0f, 64.0f, 72.0f});
    engine::SceneObject& card = panel.object();
    SceneParts::Decoration("icon", &card, "OfflineBadge", {-107.0f, -4.0f, 0.0f}, {64.0f, 64.0f});
    // Centred at 35 and 206 wide, the text runs from -68 to 138 within the card, clear of the
    // icon, which ends at -75.
    engine::toolkit::Label& text =
        SceneParts::Label("text", &card, OfflineNote::Text(engine::toolkit::Localization::language()),
                          {35.0f, -4.0f, 0.0f}, {206.0f, 96.0f}, 20);
    text.style().horizontal = engine::render::HorizontalAlign::Left;
    text.style().vertical = engine::render::VerticalAlign::Middle;
    text.style().wrap = true;
    OfflineNote& offline = controller.addComponent<OfflineNote>();
    offline.note = card.ref();
    offline.label = text.ref<engine::toolkit::Label>();
}

}  // namespace

// Builds the scene from back to front, because what is created later lies over what came before:
// background, tiles, offline note, back button, parents' corner and finally the fader.
void MainScene::Build(engine::Engine& engine) {
    SceneParts::Sprite("Background", nullptr, "BackgroundLevelSelect", {640.0f, 360.0f, 0.0f},
                       {1280.0f, 720.0f});
    auto& camera = engine.createObject("uiCamera")->addComponent<engine::toolkit::InputCamera>();

    engine::SceneObject& levels = SceneParts::Object("Levels", nullptr, {});
    engine::SceneObject& controller = *engine.createObject("Main");
    controller.setTag("Main");
    Main& main = controller.addComponent<Main>();
    main.uiCamera = camera.ref<engine::toolkit::InputCamera>();
    main.growScale = kOpenGrowScale;
    main.growTime = kOpenGrowTime;
    for (int level = 0; level < kLevels; ++level) {
        // Tiles are added in level order, so an index in levelButtons is the level counted from 0.
        main.levelButtons.push_back(BuildLevelTile(levels, level).ref<LevelButton>());
    }

    BuildOfflineNote(controller);

    engine::SceneObject& fades = *engine.createObject("SceneStart");
    fades.setTag("SceneStart");
    SceneStart& sceneStart = fades.addComponent<SceneStart>();
    sceneStart.transitionTime = kTransitionTime;

    engine::toolkit::Button& back = SceneParts::Button("backToCover", nullptr, "ArrowBack", kBackToCoverPos,
                                                       {kBackToCoverSize, kBackToCoverSize});
    // The handler holds a reference to SceneStart, which is why that component is made before this
    // button. If it no longer exists at the click, nothing happens.
    back.onClick.subscribe([fades = sceneStart.ref<SceneStart>()] {
        if (SceneStart* live = fades.get()) {
            live->FadeoutToScene("Cover");
        }
    });

    // The corner comes after the level select's own controls, so that it lies over them while open;
    // the fader lies over everything.
    ParentsCornerScene::Build();
    // SceneStart was needed earlier for the back button, but its fader has to be created last to
    // lie on top, so it is attached here afterwards.
    engine::SceneObject& fader = SceneParts::Fader(nullptr);
    sceneStart.faderObject = fader.ref();
}
