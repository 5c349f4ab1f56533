// The platform panels, headless: a full software paint of the log-in panel shown over the cover's
// background, and one frame of the UI root with every panel hidden (what the panels cost a game
// while none is up).
#include "engine/core/Engine.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "framework/localization/VorsaLanguage.h"
#include "platform/core/BixApp.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/layout/BixAppUITemplate.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using Vorsa::Framework::UI::BixAppUI;

// The UI template placed over the cover's background, its splash put away, in English.
class PanelsWorld {
  public:
    PanelsWorld() : data_(std::filesystem::temp_directory_path() / "sumas-bench-panels") {
        Vorsa::Framework::Managers::BixApp::ResetRunState();
        Vorsa::Framework::Localization::VorsaLanguage::Reset();
        Vorsa::Framework::Localization::VorsaLanguage::SwitchLanguage("EN");
        engine::ui::Controls::image(nullptr, "Background", engine::render::logicalScreen(),
                                    "BackgroundCover");
        Vorsa::Framework::UI::BixAppUITemplate::Register(world_);
        ui_ = world_.instantiate(Vorsa::Framework::UI::BixAppUITemplate::kName)->getComponent<BixAppUI>();
        ui_->splashScreen->object().setActive(false);
        world_.step(1.0f / 60.0f);
    }
    ~PanelsWorld() {
        Vorsa::Framework::Localization::VorsaLanguage::Reset();
        std::filesystem::remove_all(data_);
    }
    engine::Engine& world() { return world_; }
    BixAppUI& ui() { return *ui_; }

  private:
    std::filesystem::path data_;
    engine::Engine world_{engine::EngineConfig{data_, {}, 1}};
    BixAppUI* ui_{nullptr};
};

void PaintLogInPanelOverTheCover(benchmark::State& state) {
    PanelsWorld panels;
    panels.ui().loginPanel->Show(0.0f);
    for (int i = 0; i < 60; ++i) {
        panels.world().step(1.0f / 60.0f);
    }
    engine::render::Renderer renderer{panels.world()};
    engine::render::OffscreenSurface surface;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.paint(surface.canvas(), true));
    }
}
BENCHMARK(PaintLogInPanelOverTheCover)->Unit(benchmark::kMillisecond);

void FrameOfTheUiRootWithEveryPanelHidden(benchmark::State& state) {
    PanelsWorld panels;
    for (auto _ : state) {
        panels.world().step(1.0f / 60.0f);
    }
}
BENCHMARK(FrameOfTheUiRootWithEveryPanelHidden)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
