// Delayed calls by name: they run at their time whether or not the object is active, never in the
// frame they were made in, and destruction or a cancel by name (of that component only) stops them.
#include "engine/core/Engine.h"
#include "tests/support/Journal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

using engine::Engine;
using testing_support::Journal;

namespace {

class Panel : public engine::Component {
  public:
    explicit Panel(Journal& journal) : journal_(journal) {
        defineOperation("Hide",
                        [this] { journal_.push_back("Hide " + std::to_string(engine::Time::frameCount())); });
        defineOperation(
            "Close", [this] { journal_.push_back("Close " + std::to_string(engine::Time::frameCount())); });
    }

  private:
    Journal& journal_;
};

class DelayedCallTest : public ::testing::Test {
  protected:
    void stepFrames(int count, float dt = 0.5f) {
        for (int i = 0; i < count; ++i) {
            world.step(dt);
        }
    }

    testing_support::TempDirectory data;
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine world{engine::EngineConfig{data.path(), {}, 1}};
};

TEST_F(DelayedCallTest, RunsWhenDueInDueOrderEvenOnAnInactiveObject) {
    Panel& panel = world.createObject("Panel")->addComponent<Panel>(journal);
    panel.invoke("Hide", 2.0f);
    panel.invoke("Close", 1.0f);
    panel.object().setActive(false);
    stepFrames(5);
    EXPECT_EQ(journal, (Journal{"Close 2", "Hide 4"}));
}

TEST_F(DelayedCallTest, ZeroDelayRunsInTheNextFrame) {
    Panel& panel = world.createObject("Panel")->addComponent<Panel>(journal);
    world.step(0.5f);
    panel.invoke("Hide", 0.0f);
    stepFrames(2);
    EXPECT_EQ(journal, (Journal{"Hide 2"}));
}

TEST_F(DelayedCallTest, DestructionCancelsPendingCalls) {
    Panel& panel = world.createObject("Panel")->addComponent<Panel>(journal);
    panel.invoke("Hide", 1.0f);
    world.destroy(&panel.object());
    stepFrames(4);
    EXPECT_TRUE(journal.empty());
}

TEST_F(DelayedCallTest, CancelStopsOnlyThatNameOnThatComponent) {
    Panel& panel = world.createObject("Panel")->addComponent<Panel>(journal);
    Panel& other = world.createObject("Other")->addComponent<Panel>(journal);
    panel.invoke("Hide", 1.0f);
    panel.invoke("Hide", 1.5f);
    panel.invoke("Close", 1.0f);
    other.invoke("Hide", 0.5f);
    panel.cancelInvoke("Hide");
    // A call made after the cancel runs as usual.
    panel.invoke("Hide", 1.0f);
    stepFrames(4);
    EXPECT_EQ(journal, (Journal{"Hide 1", "Close 2", "Hide 2"}));
}

TEST_F(DelayedCallTest, UnknownNameIsLoggedWhenDue) {
    testing_support::LogCapture log;
    Panel& panel = world.createObject("Panel")->addComponent<Panel>(journal);
    panel.invoke("Missing", 0.5f);
    stepFrames(2);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Delayed call 'Missing' on 'Panel'"), 1);
}

}  // namespace
