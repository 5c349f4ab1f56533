// Frame time, game time and the real-time clock, driven by chosen frame times.
#include "engine/core/Engine.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Time, FrameTimesAddUpToGameTimeAndTheSteppedRealtimeClock) {
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    // 0.25 and 0.5 are exact in binary, so their sum can be compared with 0.75 without rounding
    // error.
    world.step(0.25f);
    world.step(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.5f);
    EXPECT_DOUBLE_EQ(engine::Time::time(), 0.75);
    // With no real-time source set, this clock advances by the stepped frame times too.
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 0.75);
    EXPECT_EQ(engine::Time::frameCount(), 2u);
    // A frame time that makes no sense counts as zero.
    world.step(-1.0f);
    // Neither bad step moves the time, yet both count as frames: 2 + 2 = 4.
    world.step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_DOUBLE_EQ(engine::Time::time(), 0.75);
    EXPECT_EQ(engine::Time::frameCount(), 4u);
}

TEST(Time, RealtimeClockCanBeReplacedAndIsNotGameTime) {
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    double wall = 100.0;
    // The variable is captured by reference, so assigning to it moves the real-time clock without
    // a step and leaves game time alone.
    world.clock().setRealtimeSource([&wall] { return wall; });
    world.step(0.1f);
    wall = 103.5;
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 103.5);
    // The float 0.1f is not exactly 0.1 once widened to double, hence the tolerance.
    EXPECT_NEAR(engine::Time::time(), 0.1, 1e-6);
}

TEST(Random, SameSeedGivesTheSameDrawsAndRangesHoldTheirBounds) {
    engine::Random a(42);
    engine::Random b(42);
    for (int i = 0; i < 200; ++i) {
        // Drawn once and kept, because another call would advance this generator and put it out of
        // step with the other one.
        const int drawn = a.range(1, 10);
        EXPECT_EQ(drawn, b.range(1, 10));
        EXPECT_GE(drawn, 1);
        EXPECT_LT(drawn, 10);
    }
    EXPECT_EQ(a.range(5, 5), 5);  // an empty range gives its start
    EXPECT_EQ(a.range(5, 2), 5);
}

}  // namespace
