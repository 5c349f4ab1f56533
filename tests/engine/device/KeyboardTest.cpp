// Key events apply at the start of the next frame and "released this frame" lasts one frame.
#include "engine/core/Engine.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

TEST(Keyboard, ReleaseIsSeenInExactlyOneFrame) {
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    engine::Keyboard& keys = world.keyboard();
    keys.press(engine::Key::UpArrow);
    EXPECT_FALSE(keys.isDown(engine::Key::UpArrow));  // not before the frame begins
    world.step(0.1f);
    EXPECT_TRUE(keys.isDown(engine::Key::UpArrow));
    EXPECT_TRUE(keys.pressedThisFrame(engine::Key::UpArrow));
    keys.release(engine::Key::UpArrow);
    world.step(0.1f);
    EXPECT_TRUE(keys.releasedThisFrame(engine::Key::UpArrow));
    EXPECT_FALSE(keys.isDown(engine::Key::UpArrow));
    world.step(0.1f);
    EXPECT_FALSE(keys.releasedThisFrame(engine::Key::UpArrow));
}

TEST(Keyboard, KeyNamesAreCaseInsensitive) {
    EXPECT_EQ(engine::Keyboard::keyFromName("UpArrow"), engine::Key::UpArrow);
    EXPECT_EQ(engine::Keyboard::keyFromName("escape"), engine::Key::Escape);
    EXPECT_EQ(engine::Keyboard::keyFromName("Up"), std::nullopt);
}

}  // namespace
