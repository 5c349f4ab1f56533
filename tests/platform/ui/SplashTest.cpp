// The platform splash, driven with chosen frame times: the wiper's three steps and their sounds,
// the text's colour and fade, the fader, and donePlaying turning true in the frame the splash ends.
#include "engine/render/RectTransform.h"
#include "tests/platform/ui/PanelsFixture.h"

namespace {

using panels_testing::PanelsTest;
using Vorsa::Framework::UI::BixAppSplash;

// splash() hands out a reference into the panels that ui owns, and the checks read live values
// from it after each run of frames.
class SplashTest : public PanelsTest {
  protected:
    SplashTest() : PanelsTest(true) {}
    BixAppSplash& splash() { return *ui->splashScreen.get(); }
    float wiperLeft() { return engine::render::RectTransform::of(splash().wiper->object()).offsetMin().x; }
    // Runs frames of 2 ms up to a time since the splash began (each of the splash's waits may end a
    // frame late, never early).
    void until(double time) {
        // The margin lets a clock within a microsecond of the target count as there, so rounding
        // in the sum of 2 ms steps adds no frame. A time already passed runs nothing, so the calls
        // in one test go forward.
        while (world.clock().time() + 1e-6 < time) {
            world.step(0.002f);
        }
    }
};

struct WiperCase {
    const char* name;
    double time;
    float left;
    bool wiperShown;
};

class SplashWiperTest : public SplashTest, public ::testing::WithParamInterface<WiperCase> {};

TEST_P(SplashWiperTest, UncoversThePictureInThreeSteps) {
    until(GetParam().time);
    EXPECT_EQ(wiperLeft(), GetParam().left);
    EXPECT_EQ(splash().wiper->object().activeSelf(), GetParam().wiperShown);
}

// The times bracket each change closely: 0.638 and 0.65 lie six frames apart around the first
// jump, 1.128 and 1.14 around the second. In the last case the left edge stays at 311 and the
// object being switched off uncovers the rest.
INSTANTIATE_TEST_SUITE_P(Times, SplashWiperTest,
                         ::testing::Values(WiperCase{"AtTheStart", 0.0, 0.0f, true},
                                           WiperCase{"BeforeTheFirstJump", 0.638, 0.0f, true},
                                           WiperCase{"AfterTheFirstJump", 0.65, 170.0f, true},
                                           WiperCase{"BeforeTheSecondJump", 1.128, 170.0f, true},
                                           WiperCase{"AfterTheSecondJump", 1.14, 311.0f, true},
                                           WiperCase{"Uncovered", 1.47, 311.0f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SplashTest, PlaysTheOpeningSoundAfterHalfASecondAndTheSecondWhenUncovered) {
    until(0.498);
    EXPECT_TRUE(newSounds().empty());
    until(0.51);
    auto played = newSounds();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "SplashWipe");
    // newSounds returns what was played since the previous call, so an empty result here rules out
    // a repeat of the first sound.
    until(1.458);
    EXPECT_TRUE(newSounds().empty());
    until(1.47);
    played = newSounds();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "SplashReveal");
}

TEST_F(SplashTest, TheTextFadesInItsMagentaFromOneAndAHalfSeconds) {
    const engine::render::Color start = splash().text->color();
    EXPECT_FLOAT_EQ(start.r, 212.0f / 255.0f);
    EXPECT_FLOAT_EQ(start.g, 0.0f);
    EXPECT_FLOAT_EQ(start.b, 150.0f / 255.0f);
    EXPECT_EQ(start.a, 0.0f);
    until(1.498);
    EXPECT_EQ(splash().text->color().a, 0.0f);
    // Halfway through a fade of one second that starts at 1.5. The tolerance of 0.02 stands for 20
    // ms of that fade, or ten frames.
    until(2.0);
    EXPECT_NEAR(splash().text->color().a, 0.5f, 0.02f);
    until(2.51);
    EXPECT_EQ(splash().text->color().a, 1.0f);
}

TEST_F(SplashTest, TheFaderClearsInHalfASecondAndDarkensAtTheEnd) {
    EXPECT_EQ(splash().fader->color().a, 1.0f);
    until(0.25);
    EXPECT_NEAR(splash().fader->color().a, 0.5f, 0.03f);
    until(0.6);
    EXPECT_LT(splash().fader->color().a, 0.05f);
    // About a quarter of a second before the end near 4.96, so a closing fade of half a second is
    // halfway.
    until(4.72);
    EXPECT_NEAR(splash().fader->color().a, 0.5f, 0.05f);
}

TEST_F(SplashTest, DonePlayingTurnsTrueInTheFrameTheSplashEnds) {
    bool doneWhileShown = false;
    // The flag is read before each step while the splash is still active, so turning true even one
    // frame early is caught. The limit of 10 seconds ends the loop if the splash stays on.
    while (splash().object().activeSelf() && world.clock().time() < 10.0) {
        doneWhileShown = doneWhileShown || splash().donePlaying;
        world.step(0.002f);
    }
    EXPECT_FALSE(doneWhileShown);
    EXPECT_TRUE(splash().donePlaying);
    EXPECT_NEAR(world.clock().time(), 4.96, 0.015);
    world.step(0.002f);
    EXPECT_TRUE(splash().donePlaying);
}

TEST_F(SplashTest, AFrameLongerThanTheFadesStillEndsTheSplash) {
    // Eight seconds in all, against a normal length of about five, leave room for waits that each
    // end a whole frame late.
    for (int i = 0; i < 8; ++i) {
        world.step(1.0f);
    }
    EXPECT_TRUE(splash().donePlaying);
    EXPECT_FALSE(splash().object().activeSelf());
}

}  // namespace
