// Mirrors the tile button's enabled flag into the tile's picture and number.
#include "game/LevelTileLook.h"

#include "engine/toolkit/Button.h"
#include "engine/toolkit/Sprite.h"

void LevelTileLook::onUpdate() {
    const auto* button = object().getComponent<engine::toolkit::Button>();
    // A tile without a button counts as locked.
    const bool open = button && button->enabled();
    if (auto* sprite = object().getComponent<engine::toolkit::Sprite>()) {
        const std::string& picture = open ? openPicture : lockedPicture;
        // This runs every frame, so the picture, like the number's active flag below, is written
        // only when it differs from the wanted state.
        if (sprite->spriteName() != picture) {
            sprite->setSpriteName(picture);
        }
    }
    if (engine::SceneObject* shown = number.get(); shown && shown->activeSelf() != open) {
        shown->setActive(open);
    }
}
