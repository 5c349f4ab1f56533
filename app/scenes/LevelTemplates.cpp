// Each tile is a toolkit button on a white tile picture that the play screen tints by state, with
// its digit on top, a mark shown while it is on, and a soft shadow beneath it.
#include "app/scenes/LevelTemplates.h"

#include "app/scenes/SceneParts.h"
#include "engine/core/Engine.h"
#include "game/NumberButton.h"

#include <algorithm>

namespace {

constexpr float kPitch = LevelTemplates::kTileSize + LevelTemplates::kTileGap;
constexpr float kHalf = kPitch / 2.0f;

// One row of tiles centred on x = 0 at height y.
std::vector<engine::Vec3> Row(int count, float y) {
    std::vector<engine::Vec3> tiles;
    tiles.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        tiles.push_back({(static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * kPitch, y, 0.0f});
    }
    return tiles;
}

// Rows from top to bottom, one pitch apart, centred on y = 0.
std::vector<engine::Vec3> Rows(std::initializer_list<int> counts) {
    std::vector<engine::Vec3> tiles;
    const float top = -static_cast<float>(counts.size() - 1) * kHalf;
    float y = top;
    for (int count : counts) {
        for (const engine::Vec3& tile : Row(count, y)) {
            tiles.push_back(tile);
        }
        y += kPitch;
    }
    return tiles;
}

void BuildBoard(engine::SceneObject& root, const std::vector<engine::Vec3>& tiles) {
    const engine::render::Vec2 tileSize{LevelTemplates::kTileSize, LevelTemplates::kTileSize};
    const engine::render::Vec2 shadowSize{LevelTemplates::kTileSize * 1.25f,
                                          LevelTemplates::kTileSize * 1.25f};
    // Shadows first, so that every tile is drawn above every shadow.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SceneParts::Decoration("shadow" + std::to_string(i + 1), &root, "TileShadow",
                               tiles[i] + engine::Vec3{0.0f, 8.0f, 0.0f}, shadowSize);
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        engine::toolkit::Button& button =
            SceneParts::Button("Tile" + std::to_string(i + 1), &root, "NumberTile", tiles[i], tileSize);
        engine::SceneObject& tile = button.object();
        engine::toolkit::Label& label =
            SceneParts::Label("label", &tile, "", {0.0f, -2.0f, 0.0f}, tileSize, 80);
        // A ring and a tick show on a tile that is on: children tell it by shape, not by colour alone.
        engine::SceneObject& mark =
            SceneParts::Decoration("onMark", &tile, "TileOnMark", {}, tileSize).object();
        mark.setActive(false);
        NumberButton& number = tile.addComponent<NumberButton>();
        number.label = label.ref<engine::toolkit::Label>();
        number.onMark = mark.ref();
    }
}

}  // namespace

const std::vector<LevelTemplates::Layout>& LevelTemplates::Layouts() {
    static const std::vector<Layout> layouts{
        {"TestLevel", Rows({2})}, {"Level1", Rows({3})},    {"Level2", Rows({2, 2})},
        {"Level3", Rows({3, 2})}, {"Level4", Rows({3, 3})},
    };
    return layouts;
}

void LevelTemplates::Register(engine::Engine& engine) {
    for (const Layout& layout : Layouts()) {
        engine.registerTemplate(
            layout.name, [tiles = layout.tiles](engine::SceneObject& root) { BuildBoard(root, tiles); });
    }
}
