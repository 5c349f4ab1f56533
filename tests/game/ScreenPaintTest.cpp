// The game's and the panels' screens painted with pictures scaled once to their drawn size and
// opaque ones copied without blending look like the same screens painted from the full pictures,
// scaled and blended as they are drawn (PSNR over 40 dB).
#include "engine/render/LogicalScreen.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/ui/Controls.h"
#include "framework/localization/VorsaLanguage.h"
#include "platform/core/BixApp.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/PanelBase.h"
#include "platform/ui/layout/BixAppUITemplate.h"
#include "tests/game/GameWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Vorsa::Framework::UI::BixAppUI;

// Peak signal-to-noise ratio of two RGBA pictures over their colour channels, in dB.
double psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double squares = 0.0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (i % 4 == 3) {
            continue;
        }
        const double d = static_cast<double>(a[i]) - static_cast<double>(b[i]);
        squares += d * d;
        ++count;
    }
    if (count == 0 || a.size() != b.size()) {
        return 0.0;
    }
    if (squares == 0.0) {
        return 99.0;
    }
    return 10.0 * std::log10(255.0 * 255.0 / (squares / static_cast<double>(count)));
}

// The screen as the renderer paints it now and as it painted from the full pictures.
double paintsAlike(engine::render::Renderer& renderer) {
    engine::render::OffscreenSurface scaled;
    engine::render::OffscreenSurface full;
    full.canvas().setScaledCopies(false);
    renderer.paint(scaled.canvas(), true);
    renderer.paint(full.canvas(), true);
    return psnr(scaled.pixels(), full.pixels());
}

class GameScreensPaint : public ::testing::Test, public game_testing::GameWorld {};

TEST_F(GameScreensPaint, LevelSelectAndPlayScreenLookAsBefore) {
    startAtMain();
    step(64);
    EXPECT_GT(paintsAlike(presentation.renderer()), 40.0) << "level select";
    playLevel(0);
    EXPECT_GT(paintsAlike(presentation.renderer()), 40.0) << "play screen";
    step(30);
    EXPECT_GT(paintsAlike(presentation.renderer()), 40.0) << "play screen, half a second on";
}

// The UI root over the cover's background, in English, with one panel shown at a time.
class PanelScreensPaint : public ::testing::Test {
  protected:
    PanelScreensPaint() {
        Vorsa::Framework::Managers::BixApp::ResetRunState();
        Vorsa::Framework::Localization::VorsaLanguage::Reset();
        Vorsa::Framework::Localization::VorsaLanguage::SwitchLanguage("EN");
        engine::ui::Controls::image(nullptr, "Background", engine::render::logicalScreen(),
                                    "BackgroundCover");
        Vorsa::Framework::UI::BixAppUITemplate::Register(world);
        ui = world.instantiate(Vorsa::Framework::UI::BixAppUITemplate::kName)->getComponent<BixAppUI>();
    }
    ~PanelScreensPaint() override { Vorsa::Framework::Localization::VorsaLanguage::Reset(); }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.step(game_testing::kFrame);
        }
    }

    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    engine::render::Renderer renderer{world};
    BixAppUI* ui{nullptr};
};

TEST_F(PanelScreensPaint, SplashAndPanelsLookAsBefore) {
    step(20);
    EXPECT_GT(paintsAlike(renderer), 40.0) << "splash";
    ui->splashScreen->object().setActive(false);
    const std::vector<std::pair<const char*, Vorsa::Framework::UI::PanelBase*>> panels = {
        {"log-in", ui->loginPanel.get()},
        {"register", ui->registerPanel.get()},
        {"terms", ui->privacyPolicyPanel.get()},
        {"trophies", ui->trophiesPanel.get()},
        {"version update", ui->versionUpdatePanel.get()},
    };
    for (const auto& [name, panel] : panels) {
        ASSERT_NE(panel, nullptr) << name;
        panel->Show(0.0f);
        step(90);
        EXPECT_GT(paintsAlike(renderer), 40.0) << name;
        panel->Hide();
        step(90);
    }
}

}  // namespace
