// The terms and privacy panel holding a terms text of 200 KB, headless: a full paint of each frame
// while the document scrolls (the frame's updates, the record and the software paint), a full paint
// while it stands still, a frame in which nothing changed, and laying a new 200 KB text out, which happens
// once per change.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "framework/localization/VorsaLanguage.h"
#include "platform/ui/DocumentText.h"
#include "platform/ui/TermsAndPrivacyPanel.h"
#include "platform/ui/layout/TermsAndPrivacyPanelLayout.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using Vorsa::Framework::UI::DocumentText;
using Vorsa::Framework::UI::TermsAndPrivacyPanel;

constexpr float kFrame = 1.0f / 60.0f;

// About 200 KB of ordinary paragraphs.
std::string longDocument(char variant) {
    const std::string sentence = "The player's progress is kept on the device and sent to the service. ";
    std::string text;
    while (text.size() < std::size_t{200} * 1024) {
        text += variant;
        for (int i = 0; i < 6; ++i) {
            text += sentence;
        }
        text += "\n";
    }
    return text;
}

class TermsScreen {
  public:
    TermsScreen() : data_(std::filesystem::temp_directory_path() / "sumas-bench-terms") {
        Vorsa::Framework::Localization::VorsaLanguage::Reset();
        world_.device().systemLanguage = "English";
        // The documents' requests are refused at once (plain http to another machine), so their empty
        // answers come before the long text is set and never replace it.
        world_.settings().set("platform.developmentServer", "http://bench.invalid");
        engine::ui::Controls::image(nullptr, "Background", engine::render::logicalScreen(),
                                    "BackgroundCover");
        engine::SceneObject* canvas = world_.createObject("Canvas");
        panel_ = &Vorsa::Framework::UI::TermsAndPrivacyPanelLayout::Build(*canvas);
        world_.step(kFrame);
        // The registration form opens the screen this way: its container first, then the panel.
        panel_->panelTP->setActive(true);
        panel_->Show(0.0f);
        for (int i = 0; i < 60; ++i) {
            world_.step(kFrame);
        }
        engine::Log::setConsoleEnabled(false);
        text().setText(longDocument('A'));
        world_.step(kFrame);
        renderer_.paint(surface_.canvas(), true);
    }
    ~TermsScreen() {
        Vorsa::Framework::Localization::VorsaLanguage::Reset();
        std::filesystem::remove_all(data_);
    }

    DocumentText& text() { return static_cast<DocumentText&>(*panel_->termsText.get()); }
    engine::ui::ScrollBar& scrollbar() { return *panel_->termsVerticalScrollbar.get(); }
    // One frame: updates, then a full paint (or, unforced, a paint only when the frame changed).
    bool frame(bool force = true) {
        world_.step(kFrame);
        return renderer_.paint(surface_.canvas(), force);
    }

  private:
    std::filesystem::path data_;
    engine::Engine world_{engine::EngineConfig{data_, {}, 1}};
    engine::render::Renderer renderer_{world_};
    engine::render::OffscreenSurface surface_;
    TermsAndPrivacyPanel* panel_{nullptr};
};

void ScrollingFrameOfTermsPanelWith200KB(benchmark::State& state) {
    TermsScreen screen;
    float position = 1.0f;
    for (auto _ : state) {
        position = position <= 0.0f ? 1.0f : position - 0.001f;
        screen.scrollbar().setValue(position);
        benchmark::DoNotOptimize(screen.frame());
    }
    state.counters["lines"] = static_cast<double>(screen.text().LineCount());
    state.counters["drawnLines"] = static_cast<double>(screen.text().DrawnLineCount());
    state.counters["layouts"] = static_cast<double>(screen.text().LayoutCount());
}
BENCHMARK(ScrollingFrameOfTermsPanelWith200KB)->Unit(benchmark::kMillisecond);

void StillFrameOfTermsPanelWith200KB(benchmark::State& state) {
    TermsScreen screen;
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.frame());
    }
}
BENCHMARK(StillFrameOfTermsPanelWith200KB)->Unit(benchmark::kMillisecond);

// A frame in which nothing changed: the updates, the record of the visible lines and the compare
// with the frame on screen, without painting.
void UnchangedFrameOfTermsPanelWith200KB(benchmark::State& state) {
    TermsScreen screen;
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.frame(false));
    }
}
BENCHMARK(UnchangedFrameOfTermsPanelWith200KB)->Unit(benchmark::kMicrosecond);

// The same screen with a one-line terms text: what the panel costs without a long document.
void StillFrameOfTermsPanelWithOneLine(benchmark::State& state) {
    TermsScreen screen;
    screen.text().setText("Short terms.");
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.frame());
    }
}
BENCHMARK(StillFrameOfTermsPanelWithOneLine)->Unit(benchmark::kMillisecond);

void LayoutOfANew200KBTermsText(benchmark::State& state) {
    TermsScreen screen;
    char variant = 'B';
    for (auto _ : state) {
        screen.text().setText(longDocument(variant));
        variant = variant == 'Z' ? 'B' : static_cast<char>(variant + 1);
        benchmark::DoNotOptimize(screen.text().Refresh());
    }
}
BENCHMARK(LayoutOfANew200KBTermsText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
