// Painting the real screens headless with the software renderer, each measured against copying one
// 1280x720 RGBA frame with memcpy in the same run, so that a busy machine still reads true: a full
// paint of the level select, the play screen and the log-in panel over the cover ("x_memcpy"); a
// tick of the play screen's clock repainted after a full paint ("of_full_paint"); and one frame of
// the animated splash, its engine step and its repaint together ("x_memcpy"). Each runs twice: as the
// canvas paints now (/1) and as a reference with pictures drawn from their full textures, blended,
// every change repainted whole and no layers (/0). The log-in panel is also painted whole under a changing
// text with and without a layer ("of_layerless").
#include "app/scenes/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/toolkit/Label.h"
#include "engine/ui/Controls.h"
#include "framework/localization/VorsaLanguage.h"
#include "game/GameManager.h"
#include "game/PlayManager.h"
#include "platform/core/BixApp.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/layout/BixAppUITemplate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 64.0f;

// Seconds one memcpy of a 1280x720 RGBA frame takes here, the best of a few rounds.
double memcpySeconds() {
    static const double seconds = [] {
        const std::size_t bytes =
            std::size_t{engine::render::kLogicalWidth} * engine::render::kLogicalHeight * 4;
        std::vector<unsigned char> from(bytes, 1);
        std::vector<unsigned char> to(bytes, 0);
        double best = 1e9;
        for (int round = 0; round < 20; ++round) {
            const auto start = Clock::now();
            for (int i = 0; i < 20; ++i) {
                from[static_cast<std::size_t>(i)] = static_cast<unsigned char>(round + i);
                std::memcpy(to.data(), from.data(), bytes);
                benchmark::DoNotOptimize(to.data());
                benchmark::ClobberMemory();
            }
            best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / 20.0);
        }
        return best;
    }();
    return seconds;
}

// Runs body once per iteration and reports its mean wall time as a multiple of reference seconds.
void measure(benchmark::State& state, const char* counter, double reference,
             const std::function<void()>& body) {
    double total = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        body();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double mean =
        total / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters[counter] = mean / reference;
    state.counters["ms"] = mean * 1000.0;
}

// The game's scenes in a headless engine.
class GameScreens {
  public:
    GameScreens() : data_(std::filesystem::temp_directory_path() / "sumas-bench-screens") {
        Vorsa::Framework::Managers::BixApp::ResetRunState();
        GameContent::Register(world_);
    }
    ~GameScreens() { std::filesystem::remove_all(data_); }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            world_.step(kFrame);
        }
    }
    void levelSelect() {
        world_.loadScene("Main");
        step(120);
    }
    void playScreen() {
        levelSelect();
        GameManager* manager = GameManager::instance();
        manager->currentLevelIndex = 0;
        manager->action = "PlayLevel";
        for (int i = 0; i < 2000 && world_.activeSceneName() != "Play"; ++i) {
            step(1);
        }
        for (int i = 0; i < 2000; ++i) {
            step(1);
            auto* play = world_.findWithTag("PlayManager");
            auto* manager2 = play ? play->getComponent<PlayManager>() : nullptr;
            if (manager2 && manager2->state() == PlayManager::State::Play) {
                break;
            }
        }
    }
    engine::Engine& world() { return world_; }
    engine::render::Renderer& renderer() { return renderer_; }
    engine::render::SdlCanvas& canvas() { return surface_.canvas(); }
    void paintAsBefore(bool before) {
        surface_.canvas().setScaledCopies(!before);
        renderer_.partialRepaints = !before;
        renderer_.layers = !before;
    }
    // The best of a few full paints, so that one slow round does not flatter the ratio.
    double fullPaintSeconds() {
        double best = 1e9;
        for (int i = 0; i < 10; ++i) {
            const auto start = Clock::now();
            renderer_.paint(canvas(), true);
            best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        }
        return best;
    }

  private:
    std::filesystem::path data_;
    engine::Engine world_{engine::EngineConfig{data_, {}, 1}};
    engine::render::Renderer renderer_{world_};
    engine::render::OffscreenSurface surface_;
};

void FullPaintOfLevelSelect(benchmark::State& state) {
    GameScreens screens;
    screens.paintAsBefore(state.range(0) == 0);
    screens.levelSelect();
    measure(state, "x_memcpy", memcpySeconds(), [&] { screens.renderer().paint(screens.canvas(), true); });
}
BENCHMARK(FullPaintOfLevelSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void FullPaintOfPlayScreen(benchmark::State& state) {
    GameScreens screens;
    screens.paintAsBefore(state.range(0) == 0);
    screens.playScreen();
    measure(state, "x_memcpy", memcpySeconds(), [&] { screens.renderer().paint(screens.canvas(), true); });
}
BENCHMARK(FullPaintOfPlayScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The clock's label shows another number and the frame is painted as the window would paint it.
void ClockTickOfPlayScreen(benchmark::State& state) {
    GameScreens screens;
    screens.paintAsBefore(state.range(0) == 0);
    screens.playScreen();
    engine::SceneObject* clock = screens.world().find("clock/timeLabel");
    auto* label = clock ? clock->getComponent<engine::toolkit::Label>() : nullptr;
    if (!label) {
        state.SkipWithError("the play screen has no clock label");
        return;
    }
    const double full = screens.fullPaintSeconds();
    int second = 10;
    measure(state, "of_full_paint", full, [&] {
        label->setText(std::to_string(second));
        second = second == 10 ? 11 : 10;
        screens.renderer().paint(screens.canvas());
    });
}
BENCHMARK(ClockTickOfPlayScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The UI template over the cover's background, in English, as the panels show it.
class PanelScreens {
  public:
    explicit PanelScreens(bool splash)
        : data_(std::filesystem::temp_directory_path() / "sumas-bench-panel-screens") {
        Vorsa::Framework::Managers::BixApp::ResetRunState();
        Vorsa::Framework::Localization::VorsaLanguage::Reset();
        Vorsa::Framework::Localization::VorsaLanguage::SwitchLanguage("EN");
        engine::ui::Controls::image(nullptr, "Background", engine::render::logicalScreen(),
                                    "BackgroundCover");
        Vorsa::Framework::UI::BixAppUITemplate::Register(world_);
        ui_ = world_.instantiate(Vorsa::Framework::UI::BixAppUITemplate::kName)
                  ->getComponent<Vorsa::Framework::UI::BixAppUI>();
        if (!splash) {
            ui_->splashScreen->object().setActive(false);
        }
        world_.step(kFrame);
    }
    ~PanelScreens() {
        Vorsa::Framework::Localization::VorsaLanguage::Reset();
        std::filesystem::remove_all(data_);
    }
    engine::Engine& world() { return world_; }
    Vorsa::Framework::UI::BixAppUI& ui() { return *ui_; }
    engine::render::Renderer& renderer() { return renderer_; }
    engine::render::SdlCanvas& canvas() { return surface_.canvas(); }
    void paintAsBefore(bool before) {
        surface_.canvas().setScaledCopies(!before);
        renderer_.partialRepaints = !before;
        renderer_.layers = !before;
    }

  private:
    std::filesystem::path data_;
    engine::Engine world_{engine::EngineConfig{data_, {}, 1}};
    Vorsa::Framework::UI::BixAppUI* ui_{nullptr};
    engine::render::Renderer renderer_{world_};
    engine::render::OffscreenSurface surface_;
};

void FullPaintOfLogInPanel(benchmark::State& state) {
    PanelScreens panels(false);
    panels.paintAsBefore(state.range(0) == 0);
    panels.ui().loginPanel->Show(0.0f);
    for (int i = 0; i < 60; ++i) {
        panels.world().step(kFrame);
    }
    measure(state, "x_memcpy", memcpySeconds(), [&] { panels.renderer().paint(panels.canvas(), true); });
}
BENCHMARK(FullPaintOfLogInPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole paint of the log-in panel over the cover while a small text above it changes every frame,
// as a canvas that keeps no pixels between frames (a GPU's) paints it, with the unchanging cover and
// panel in a layer (/1) or painted command by command (/0); "of_layerless" is the mean paint as a
// fraction of one without layers measured in the same run, "layer_share" the part of the frame's
// commands the layer holds.
void LogInPanelUnderAChangingText(benchmark::State& state) {
    PanelScreens panels(false);
    panels.paintAsBefore(false);
    panels.renderer().partialRepaints = false;
    panels.ui().loginPanel->Show(0.0f);
    for (int i = 0; i < 60; ++i) {
        panels.world().step(kFrame);
    }
    engine::SceneObject* top = panels.world().createObject("ChangingText");
    top->setPosition({1100.0f, 40.0f, 0.0f});
    engine::render::RectTransform::of(*top).setSize({200.0f, 50.0f});
    auto& text = top->addComponent<engine::toolkit::Label>("0");
    text.setDepth(1 << 20);
    int frame = 0;
    auto paintNext = [&] {
        text.setText(std::to_string(++frame));
        panels.world().step(kFrame);
        const auto start = Clock::now();
        panels.renderer().paint(panels.canvas());
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    panels.renderer().layers = false;
    // Warm: pictures uploaded and scaled, texts rendered, before anything is timed.
    for (int i = 0; i < 10; ++i) {
        paintNext();
    }
    double layerless = 0.0;
    for (int i = 0; i < 20; ++i) {
        layerless += paintNext();
    }
    layerless /= 20.0;
    panels.renderer().layers = state.range(0) == 1;
    for (int i = 0; i < engine::render::Renderer::kLayerFrames + 1; ++i) {
        paintNext();
    }
    double total = 0.0;
    for (auto _ : state) {
        total += paintNext();
    }
    const double mean =
        total / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["of_layerless"] = mean / layerless;
    state.counters["ms"] = mean * 1000.0;
    const auto* kept = panels.canvas().layerCommands();
    const engine::render::DrawList* shown = panels.canvas().shownFrame();
    state.counters["layer_share"] =
        kept && shown ? static_cast<double>(kept->size()) / static_cast<double>(shown->commands().size())
                      : 0.0;
}
BENCHMARK(LogInPanelUnderAChangingText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the splash while it animates: the engine's step and the repaint of what moved.
void SplashFrame(benchmark::State& state) {
    PanelScreens panels(true);
    panels.paintAsBefore(state.range(0) == 0);
    panels.renderer().paint(panels.canvas(), true);
    measure(state, "x_memcpy", memcpySeconds(), [&] {
        panels.world().step(kFrame);
        panels.renderer().paint(panels.canvas());
    });
}
BENCHMARK(SplashFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
