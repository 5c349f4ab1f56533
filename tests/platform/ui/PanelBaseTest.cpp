// The panel framework: the two shared scale curves, the show and hide animations frame by frame,
// their sounds and hooks, the start-up, and delayed calls of Hide by name.
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/ui/Presentation.h"
#include "platform/ui/PanelBase.h"
#include "tests/support/Journal.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::Journal;
using Vorsa::Framework::UI::PanelBase;

// A panel that writes its hooks, with the frame they ran in, to a journal.
class HookPanel : public PanelBase {
  public:
    // The flag has to be set in the constructor, because on an active object start-up already runs
    // inside addComponent, before the caller gets the panel back.
    HookPanel(Journal& journal, bool hidden) : journal_(journal) { startsHidden = hidden; }

  protected:
    void OnStart() override { write("start"); }
    void OnShow() override { write("show"); }
    void OnHide() override { write("hide"); }

  private:
    // An entry such as "show 1" is the hook's name and the number of the frame it ran in, so
    // comparing the journal checks order and timing together.
    void write(const std::string& hook) {
        journal_.push_back(hook + " " + std::to_string(engine::Time::frameCount()));
    }
    Journal& journal_;
};

struct CurveCase {
    const char* name;
    bool show;
    float time;
    float expected;
};

class ScaleCurveTest : public ::testing::TestWithParam<CurveCase> {};

// Exact comparison of floats is possible because the expected values, such as 0.875 and 1.0625,
// are sums of powers of two and have no rounding.
TEST_P(ScaleCurveTest, HasItsExactValue) {
    const CurveCase& c = GetParam();
    const auto& curve = c.show ? PanelBase::ShowCurve() : PanelBase::HideCurve();
    EXPECT_EQ(curve.Evaluate(c.time), c.expected);
}

// Time runs from 0 to 1 over the animation, and outside that range the end values hold. Between
// keys the value eases: at 0.125, halfway from 0 to 1.25, it is 0.625. Hiding passes the same
// 0.625 at 0.75, halfway down from 1.25 to nothing.
INSTANTIATE_TEST_SUITE_P(Keys, ScaleCurveTest,
                         ::testing::Values(CurveCase{"ShowStartsAtNothing", true, 0.0f, 0.0f},
                                           CurveCase{"ShowOvershoots", true, 0.25f, 1.25f},
                                           CurveCase{"ShowUndershootsAtHalfTime", true, 0.5f, 0.875f},
                                           CurveCase{"ShowOvershootsAgain", true, 0.75f, 1.0625f},
                                           CurveCase{"ShowSettles", true, 1.0f, 1.0f},
                                           CurveCase{"ShowHoldsBeforeItsStart", true, -1.0f, 0.0f},
                                           CurveCase{"ShowHoldsAfterItsEnd", true, 3.0f, 1.0f},
                                           CurveCase{"ShowEasesBetweenKeys", true, 0.125f, 0.625f},
                                           CurveCase{"HideStartsWhole", false, 0.0f, 1.0f},
                                           CurveCase{"HideSwells", false, 0.25f, 1.25f},
                                           CurveCase{"HideHoldsTheSwell", false, 0.375f, 1.25f},
                                           CurveCase{"HideShrinksHalfwayAtThreeQuarters", false, 0.75f,
                                                     0.625f},
                                           CurveCase{"HideEndsAtNothing", false, 1.0f, 0.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

class PanelBaseTest : public ::testing::Test {
  protected:
    // The clips are assigned after start-up has run. That is early enough even for a panel that
    // shows itself, since the show sound waits for the next frame.
    HookPanel& place(bool hidden = true) {
        HookPanel& panel = world.createObject("Panel")->addComponent<HookPanel>(journal, hidden);
        panel.showAudioCLip = engine::audio::AudioClip::named("PanelShow");
        panel.hideAudioClip = engine::audio::AudioClip::named("PanelHide");
        return panel;
    }
    // Runs frames of the given times and returns the panel's scale after each.
    std::vector<float> scalesOver(const PanelBase& panel, const std::vector<float>& frameTimes) {
        std::vector<float> scales;
        for (float dt : frameTimes) {
            world.step(dt);
            scales.push_back(panel.object().localScale().x);
        }
        return scales;
    }
    std::vector<std::string> played() const { return presentation.soundLog()->played(); }

    // The members depend on their order: the directory exists before the engine that uses its path
    // and goes after it, and the presentation is built on the engine and destroyed before it.
    testing_support::TempDirectory data;
    Journal journal;  // outlives the engine, whose teardown may still write to it
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    engine::ui::Presentation presentation{world};
};

// The journal holds no "hide" entry: a panel that starts hidden is switched off directly, without
// the animation or OnHide.
TEST_F(PanelBaseTest, StartUpRunsOnStartAndHidesAHiddenPanelBeforeAnyFrame) {
    HookPanel& panel = place(true);
    EXPECT_EQ(journal, (Journal{"start 0"}));
    EXPECT_FALSE(panel.object().activeSelf());
}

TEST_F(PanelBaseTest, StartUpShowsAPanelThatDoesNotStartHidden) {
    HookPanel& panel = place(false);
    EXPECT_TRUE(panel.object().activeSelf());
    // The first frame only begins the animation and leaves the scale at 0. The next two add 0.25
    // seconds each, half of the half-second animation, which gives the curve at 0.5 and at 1.0.
    EXPECT_EQ(scalesOver(panel, {0.25f, 0.25f, 0.25f}), (std::vector<float>{0.0f, 0.875f, 1.0f}));
    EXPECT_EQ(journal, (Journal{"start 0", "show 1"}));
}

// Show itself just activates the object at scale zero, so nothing is seen before the first frame.
// The sound and OnShow wait for that frame, and code that relies on them must not expect them when
// Show returns.
TEST_F(PanelBaseTest, ShowWithNoDelayRunsTheSoundAndOnShowInTheNextFrame) {
    HookPanel& panel = place();
    panel.Show(0.0f);
    EXPECT_TRUE(panel.object().activeSelf());
    EXPECT_EQ(panel.object().localScale().x, 0.0f);
    EXPECT_EQ(journal, (Journal{"start 0"}));
    EXPECT_TRUE(played().empty());
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"start 0", "show 1"}));
    EXPECT_EQ(played(), (std::vector<std::string>{"PanelShow"}));
}

// After the opening frame at 0, each 0.125 seconds is a quarter of the animation, so the scales
// are the curve's values at 0.25, 0.5, 0.75 and 1.0.
TEST_F(PanelBaseTest, ShowFollowsTheShowCurveFrameByFrame) {
    HookPanel& panel = place();
    panel.Show(0.0f);
    EXPECT_EQ(scalesOver(panel, {0.125f, 0.125f, 0.125f, 0.125f, 0.125f}),
              (std::vector<float>{0.0f, 1.25f, 0.875f, 1.0625f, 1.0f}));
}

// Two frames of 0.25 seconds use up the delay exactly. OnShow runs in that second frame, where the
// scale is still 0; growing begins with the frame after it.
TEST_F(PanelBaseTest, ShowWaitsItsDelayBeforeGrowing) {
    HookPanel& panel = place();
    panel.Show(0.5f);
    EXPECT_EQ(scalesOver(panel, {0.25f, 0.25f}), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(journal, (Journal{"start 0", "show 2"}));
}

// A frame of 0.75 seconds reaches past the end of the curve, which holds its last value, so the
// scale lands on exactly 1 or 0 instead of overshooting. Hide leaves the scale alone until the
// next frame.
TEST_F(PanelBaseTest, AFrameOverHalfASecondJumpsStraightToTheEnd) {
    HookPanel& panel = place();
    panel.Show(0.0f);
    EXPECT_EQ(scalesOver(panel, {0.1f, 0.75f}), (std::vector<float>{0.0f, 1.0f}));
    panel.Hide();
    EXPECT_EQ(panel.object().localScale().x, 1.0f);
    world.step(0.75f);
    EXPECT_EQ(panel.object().localScale().x, 0.0f);
    EXPECT_FALSE(panel.object().activeSelf());
}

// Hide differs from Show: its sound plays within the call, and its first frame already moves the
// scale, to the curve's value at 0.25. The frames are two for showing and four for hiding, so
// OnHide is journaled in frame 6, the one that deactivates the object.
TEST_F(PanelBaseTest, HidePlaysItsSoundAtOnceAndRunsOnHideBeforeDeactivating) {
    HookPanel& panel = place();
    panel.Show(0.0f);
    scalesOver(panel, {0.6f, 0.6f});
    panel.Hide();
    EXPECT_EQ(played().back(), "PanelHide");
    EXPECT_EQ(scalesOver(panel, {0.125f, 0.125f, 0.125f}), (std::vector<float>{1.25f, 1.25f, 0.625f}));
    EXPECT_TRUE(panel.object().activeSelf());
    world.step(0.125f);
    EXPECT_FALSE(panel.object().activeSelf());
    EXPECT_EQ(panel.object().localScale().x, 0.0f);
    EXPECT_EQ(journal.back(), "hide 6");
}

// Callers may hide a panel without asking whether it is up; OnHide must not run then, or the work
// tied to closing would be done for a panel nobody saw.
TEST_F(PanelBaseTest, HideOnAHiddenPanelChangesNothingAndSkipsOnHide) {
    HookPanel& panel = place();
    panel.Hide();
    scalesOver(panel, {0.5f, 0.5f});
    EXPECT_FALSE(panel.object().activeSelf());
    EXPECT_EQ(journal, (Journal{"start 0"}));
}

// Two seconds are eight frames of 0.25, so the named call runs in frame 8. The half-second
// animation takes two more frames, and OnHide therefore runs in frame 8 + 2 = 10.
TEST_F(PanelBaseTest, ADelayedHideByNameRunsAsADirectCall) {
    HookPanel& panel = place();
    panel.Show(0.0f);
    panel.invoke("Hide", 2.0f);
    for (int i = 0; i < 10; ++i) {
        world.step(0.25f);
    }
    EXPECT_EQ(journal, (Journal{"start 0", "show 1", "hide 10"}));
    EXPECT_FALSE(panel.object().activeSelf());
}

// The object is inactive and the panel is also marked to start hidden, and neither may keep Show
// from working. Start-up still runs in frame 0, ahead of OnShow in frame 1.
TEST_F(PanelBaseTest, ShowingAPanelPlacedInactiveStillShowsIt) {
    engine::SceneObject* object = world.createObject("Panel");
    object->setActive(false);
    HookPanel& panel = object->addComponent<HookPanel>(journal, true);
    panel.Show(0.0f);
    world.step(0.1f);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(journal, (Journal{"start 0", "show 1"}));
}

}  // namespace
