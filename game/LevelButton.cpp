// Level tiles: set-up from the progress, the click, the moving shadow and the star animation.
#include "game/LevelButton.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/GameManager.h"
#include "game/Main.h"
#include "game/Tween.h"

namespace {

// Sprite names of a best star: the icon and its glow; none for -1 (not passed).
struct StarNames {
    const char* icon;
    const char* glow;
};
// Indexed directly by the best star, so the rows must stay in the order 0, 1, 2. A further row
// also needs the upper bound in SetSpriteNames raised.
constexpr StarNames kStarNames[] = {
    {"StarBronze", "StarBronzeGlow"},
    {"StarSilver", "StarSilverGlow"},
    {"StarGold", "StarGoldGlow"},
};

}  // namespace

// Takes the references that the other methods use. The manager is looked up only here, so a tile
// created before the manager exists behaves as if no level had been passed.
void LevelButton::onCreate() {
    if (GameManager* manager = GameManager::instance()) {
        gameManager = manager->ref<GameManager>();
    }
    if (engine::toolkit::Sprite* glow = star.get()) {
        starTransform = glow->object().ref();
    }
    if (auto* button = object().getComponent<engine::toolkit::Button>()) {
        // Holds a reference instead of the bare pointer, so a click that arrives after the tile is
        // destroyed does nothing.
        button->onClick.subscribe([self = ref<LevelButton>()] {
            if (LevelButton* tile = self.get()) {
                tile->OnClick();
            }
        });
    } else {
        engine::Log::error("Level tile \"" + object().path() + "\" has no button; it cannot be clicked");
    }
}

void LevelButton::Setup(int levelIndex) {
    index = levelIndex;
    GameManager* manager = gameManager.get();
    const std::int32_t highest = manager ? manager->highestSuccessfulLevel : -1;
    if (auto* button = object().getComponent<engine::toolkit::Button>()) {
        // highest is the index of the last passed level. With highest = 3, tiles 0 to 4 take
        // clicks and tiles 0 to 3 show their star; with -1 only tile 0 is open.
        button->setEnabled(highest + 1 >= index);
    }
    if (engine::toolkit::Sprite* icon = checkmark.get()) {
        icon->object().setActive(highest >= index);
    }
    SetSpriteNames();
    if (engine::SceneObject* glow = starTransform.get()) {
        glow->setActive(false);
    }
    if (engine::SceneObject* shade = shadow.get()) {
        // The rest positions of shadow and tile are recorded together and onUpdate measures
        // against them, so Setup has to run while the tile stands in its normal place.
        shadowPos = shade->position();
    }
    thisTransform = object().ref();
    thisPos = object().position();
    ready = true;
}

void LevelButton::SetSpriteNames() {
    GameManager* manager = gameManager.get();
    const std::int32_t best = manager ? manager->GetLevelStar(index) : -1;
    // Catches -1 for a level not passed and keeps any other value from reading outside the table;
    // the sprites then keep the names they had.
    if (best < 0 || best > 2) {
        return;
    }
    const StarNames& names = kStarNames[best];
    if (engine::toolkit::Sprite* icon = checkmark.get()) {
        icon->setSpriteName(names.icon);
    }
    if (engine::toolkit::Sprite* glow = star.get()) {
        glow->setSpriteName(names.glow);
    }
}

// Only leaves a request in the manager's fields; nothing is loaded from here.
void LevelButton::OnClick() {
    if (GameManager* manager = gameManager.get()) {
        manager->currentLevelIndex = index;
        manager->action = "PlayLevel";
    }
}

void LevelButton::onUpdate() {
    // Until Setup has run there are no rest positions to measure from.
    if (!ready) {
        return;
    }
    engine::SceneObject* tile = thisTransform.get();
    engine::SceneObject* shade = shadow.get();
    if (tile && shade) {
        // The shadow shifts by the opposite of the tile's own displacement: a tile 3 units right
        // of its rest position puts the shadow 3 units left of its own.
        shade->setPosition(shadowPos + (thisPos - tile->position()));
    }
}

void LevelButton::AddStar(Main* main, bool openLevel) {
    // A null main becomes an empty reference: the animation still plays, but nothing is handed on
    // at the end.
    startTask(DoAddStar(main ? main->ref<Main>() : engine::Ref<Main>(), openLevel));
}

engine::Task LevelButton::DoAddStar(engine::Ref<Main> main, bool openLevel) {
    co_await engine::waitSeconds(delay);

    // The names are set again because the best star may have changed since Setup.
    SetSpriteNames();
    if (GameManager* manager = gameManager.get()) {
        GameManager::PlaySound(manager->starSound, manager->starVolume);
    }
    engine::SceneObject* glow = starTransform.get();
    if (glow) {
        glow->setActive(true);
    }
    const engine::Vec3 startScale = Tween::Uniform(0.01f);
    const engine::Vec3 largeScale = Tween::Uniform(growScale);
    if (glow) {
        glow->setLocalScale(startScale);
    }
    float timer = 0.0f;
    // The timer may pass the end in the last step: with growTime 0.5 and frames of 0.2 s it goes
    // 0.2, 0.4, 0.6, three frames in all. A time of 0 skips the loop.
    while (timer < growTime) {
        co_await engine::nextFrame();
        timer += engine::Time::deltaTime();
        // Fetched again after every wait, since the glow may have been destroyed while the task
        // was suspended.
        if ((glow = starTransform.get())) {
            glow->setLocalScale(Tween::SmoothLerp(startScale, largeScale, Tween::Progress(timer, growTime)));
        }
    }
    timer = 0.0f;
    while (timer < shrinkTime) {
        co_await engine::nextFrame();
        timer += engine::Time::deltaTime();
        if ((glow = starTransform.get())) {
            glow->setLocalScale(
                Tween::SmoothLerp(largeScale, Tween::Uniform(1.0f), Tween::Progress(timer, shrinkTime)));
        }
    }

    // Turned on before the fade, so the star is already there while the glow goes out.
    if (engine::toolkit::Sprite* icon = checkmark.get()) {
        icon->object().setActive(true);
    }
    timer = 0.0f;
    // Read once before the loop, so the fade alters only the alpha and leaves the tint as it was.
    const engine::render::Color glowColor = star.get() ? star.get()->color() : engine::render::Color::white();
    while (timer < fadeoutTime) {
        co_await engine::nextFrame();
        timer += engine::Time::deltaTime();
        if (engine::toolkit::Sprite* sprite = star.get()) {
            sprite->setColor(glowColor.withAlpha(1.0f - Tween::Progress(timer, fadeoutTime)));
        }
    }

    co_await engine::waitSeconds(delay);
    // Clicks were blocked by Main::AddStar and come back only at the end of DoStarAdded, so this
    // hand-over must stay the last step of the animation.
    if (Main* screen = main.get()) {
        screen->startTask(screen->DoStarAdded(index, openLevel));
    }
}

std::optional<std::string> LevelButton::displayText() const {
    // Levels are counted from 1 here: index 0 with a gold star showing gives "level 1 StarGold".
    std::string text = "level " + std::to_string(index + 1);
    const engine::toolkit::Sprite* icon = checkmark.get();
    if (icon && icon->object().activeInHierarchy()) {
        text += " " + icon->spriteName();
    }
    return text;
}
