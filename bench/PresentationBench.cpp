// Drawing a screen of 200 labels and sprites headless: a full paint of the frame by the software
// renderer, and the check an unchanged frame costs (record and compare, no painting).
#include "engine/core/Engine.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

namespace {

// 100 sprites and 100 labels spread over the screen, each label over its sprite.
void buildScreen(engine::Engine& world) {
    // Ten columns is a multiple of five pictures, so each column repeats one picture: tiles 7, 17
    // and 27 all take index 2, "StarGold".
    static constexpr std::array<const char*, 5> kPictures{"NumberTileOff", "NumberTileOn", "StarGold",
                                                          "LevelTileOpen", "ButtonPillBlue"};
    for (int i = 0; i < 100; ++i) {
        // Tile 37 falls in column 7, row 3, at x = 64 + 7 * 128 = 960 and y = 40 + 3 * 70 = 250.
        // The steps of 128 and 70 exceed the 110 by 64 size, so neighbouring tiles don't overlap.
        const float x = 64.0f + static_cast<float>(i % 10) * 128.0f;
        const int row = i / 10;
        const float y = 40.0f + static_cast<float>(row) * 70.0f;
        engine::SceneObject* tile = world.createObject("Tile " + std::to_string(i));
        tile->setPosition({x, y, 0.0f});
        engine::render::RectTransform::of(*tile).setSize({110.0f, 64.0f});
        tile->addComponent<engine::toolkit::Sprite>(
            kPictures[static_cast<std::size_t>(i) % kPictures.size()]);
        engine::SceneObject* text = world.createObject("Label", tile);
        engine::render::RectTransform::of(*text).setSize({110.0f, 64.0f});
        // Multiples of 7 from "0" to "693" give every label a different text.
        auto& label = text->addComponent<engine::toolkit::Label>(std::to_string(i * 7));
        label.setFontSize(32);
    }
}

class Screen {
  public:
    Screen() : data_(std::filesystem::temp_directory_path() / "sumas-bench-presentation") {
        buildScreen(world_);
        world_.step(1.0f / 60.0f);
    }
    ~Screen() { std::filesystem::remove_all(data_); }
    engine::render::Renderer& renderer() { return renderer_; }
    engine::render::SdlCanvas& canvas() { return surface_.canvas(); }

  private:
    std::filesystem::path data_;
    // Members are built in declaration order: the engine takes data_ and the renderer takes
    // world_, so each must stay below what it uses.
    engine::Engine world_{engine::EngineConfig{data_, {}, 1}};
    engine::render::Renderer renderer_{world_};
    engine::render::OffscreenSurface surface_;
};

void PaintFrameOf200LabelsAndSprites(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        // The true argument asks for a full paint; without it, iterations after the first would
        // find the frame unchanged.
        benchmark::DoNotOptimize(screen.renderer().paint(screen.canvas(), true));
    }
}
BENCHMARK(PaintFrameOf200LabelsAndSprites)->Unit(benchmark::kMillisecond);

void UnchangedFrameOf200LabelsAndSprites(benchmark::State& state) {
    Screen screen;
    // Painted once untimed so that the loop has an earlier frame to compare with. Nothing steps
    // the engine afterwards, so the scene stays the same in every iteration.
    screen.renderer().paint(screen.canvas(), true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.renderer().paint(screen.canvas()));
    }
}
BENCHMARK(UnchangedFrameOf200LabelsAndSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
