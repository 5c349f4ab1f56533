// One star of the play screen: its icon, the glow shown while it is awarded, and the number of
// solved puzzles at which it is awarded. The results panel's star uses the same record.
#pragma once

#include "engine/core/Ref.h"
#include "engine/toolkit/Sprite.h"

#include <cstdint>

struct StarSprites {
    engine::Ref<engine::toolkit::Sprite> star;  // hidden until awarded
    engine::Ref<engine::toolkit::Sprite> glow;  // shown while the star is awarded
    std::int32_t successCount{0};               // solved puzzles that award this star
};
