// Lifecycle calls of components: their order, when Start runs, enabling and disabling, activation
// through the hierarchy, destruction, pause and quit.
#include "engine/core/Engine.h"
#include "tests/support/Journal.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::SceneObject;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
  protected:
    testing_support::TempDirectory data;
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine world{engine::EngineConfig{data.path(), {}, 1}};
};

// Adds a component from its onUpdate in the first frame only.
class Spawner : public Recorder {
  public:
    using Recorder::Recorder;
    // Must be set before the first step, because onUpdate dereferences it without a check.
    Journal* target{nullptr};

  protected:
    // The base call comes first, so "spawner.update" is written before the entries of the child it
    // adds.
    void onUpdate() override {
        Recorder::onUpdate();
        if (!spawned_) {
            spawned_ = true;
            // Adds to the very object whose components are being updated. The child is created and
            // enabled inside this call, but its start and first update wait for the next frame.
            object().addComponent<Recorder>(*target, "child");
        }
    }

  private:
    bool spawned_{false};
};

TEST_F(LifecycleTest, CreationEnableStartUpdateInOrder) {
    SceneObject* object = world.createObject("A");
    object->addComponent<Recorder>(journal, "a");
    // Both entries are there before any step: addComponent itself makes the create and enable
    // calls on an active object.
    EXPECT_EQ(journal, (Journal{"a.create", "a.enable"}));
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.start", "a.update", "a.update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    SceneObject* object = world.createObject("A");
    auto& spawner = object->addComponent<Spawner>(journal, "spawner");
    spawner.target = &journal;
    journal.clear();
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"spawner.start", "spawner.update", "child.create", "child.enable"}));
    journal.clear();
    world.step(0.1f);
    // "child.start" comes before "spawner.update" although the spawner is the older component:
    // waiting starts run ahead of the frame's updates.
    EXPECT_EQ(journal, (Journal{"child.start", "spawner.update", "child.update"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    SceneObject* object = world.createObject("A");
    auto& recorder = object->addComponent<Recorder>(journal, "a");
    // Disabled before its first frame, so the start is held back rather than lost. It runs in the
    // first step after the component is enabled again.
    recorder.setEnabled(false);
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.disable"}));
    journal.clear();
    recorder.setEnabled(true);
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"a.enable", "a.start", "a.update"}));
}

// Adding a component under an inactive parent makes no call at all, not even create. The first
// activation brings create and enable, and later toggles bring just disable and enable, since
// creation happens once.
TEST_F(LifecycleTest, InactiveObjectCreatesItsComponentsWhenFirstActivated) {
    SceneObject* parent = world.createObject("Parent");
    parent->setActive(false);
    SceneObject* child = world.createObject("Child", parent);
    child->addComponent<Recorder>(journal, "child");
    world.step(0.1f);
    EXPECT_TRUE(journal.empty());
    parent->setActive(true);
    EXPECT_EQ(journal, (Journal{"child.create", "child.enable"}));
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(journal, (Journal{"child.create", "child.enable", "child.disable", "child.enable"}));
}

TEST_F(LifecycleTest, DestroyDisablesAndDestroysTheWholeSubtreeAtOnce) {
    SceneObject* parent = world.createObject("Parent");
    parent->addComponent<Recorder>(journal, "parent");
    SceneObject* child = world.createObject("Child", parent);
    child->addComponent<Recorder>(journal, "child");
    // The raw child pointer dangles after the destruction, so the test asks this handle, which
    // turns false when its object is gone.
    auto handle = child->ref();
    journal.clear();
    world.destroy(parent);
    // The subtree is walked twice: every disable comes before the first destroy, parent ahead of
    // child in both passes. A component may thus still find its relatives during its disable call.
    EXPECT_EQ(journal, (Journal{"parent.disable", "child.disable", "parent.destroy", "child.destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.find("Child"), nullptr);
    journal.clear();
    // Neither recorder had started yet, so this step also shows that their waiting starts were
    // dropped.
    world.step(0.1f);
    EXPECT_TRUE(journal.empty());
}

// Destroys its own object again from its disable call, and leaves a successor when destroyed.
class Stubborn : public Recorder {
  public:
    using Recorder::Recorder;
    // Null means that no successor is made on destruction.
    Journal* successorJournal{nullptr};

  protected:
    void onDisable() override {
        Recorder::onDisable();
        // Re-enters destroy() while the same object is already being destroyed. The engine has to
        // ignore the second request, or the disable and destroy calls would repeat.
        engine::Engine::current().destroy(&object());
    }
    void onDestroy() override {
        Recorder::onDestroy();
        if (successorJournal) {
            // The successor carries a plain Recorder, which makes no object of its own, so the
            // chain ends after one step.
            engine::Engine::current()
                .createObject("Successor")
                ->addComponent<Recorder>(*successorJournal, "successor");
        }
    }
};

TEST_F(LifecycleTest, DestroyingAgainFromADisableCallChangesNothing) {
    SceneObject* object = world.createObject("A");
    object->addComponent<Stubborn>(journal, "a");
    journal.clear();
    world.destroy(object);
    EXPECT_EQ(journal, (Journal{"a.disable", "a.destroy"}));
}

// Uses no fixture, because the engine has to die inside the test while the journal lives on to be
// compared. The inner block ends the engine's life at a known point.
TEST(LifecycleTeardown, ObjectsMadeWhileTheEngineIsTornDownAreDestroyedToo) {
    Journal journal;
    {
        testing_support::TempDirectory data;
        Engine world{engine::EngineConfig{data.path(), {}, 1}};
        world.createObject("A")->addComponent<Stubborn>(journal, "a").successorJournal = &journal;
    }
    // The successor is created during teardown and still gets a full life, from create to destroy.
    // Teardown therefore has to go on until no objects are left, and Engine::current() has to work
    // meanwhile.
    EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.disable", "a.destroy", "successor.create",
                                "successor.enable", "successor.disable", "successor.destroy"}));
}

TEST_F(LifecycleTest, DestroyingAnObjectThatNeverWasActiveCallsNothing) {
    SceneObject* object = world.createObject("A");
    object->setActive(false);
    // The object is already inactive here, so the component gets no create call and has nothing to
    // undo when destroyed.
    object->addComponent<Recorder>(journal, "a");
    world.destroy(object);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, PauseAndResumeReachComponentsOfActiveObjectsAndStopFrames) {
    world.createObject("A")->addComponent<Recorder>(journal, "a");
    SceneObject* hidden = world.createObject("B");
    hidden->addComponent<Recorder>(journal, "b");
    hidden->setActive(false);
    world.step(0.1f);
    journal.clear();
    world.setPaused(true);
    world.setPaused(true);  // no second call for the same state
    world.step(0.1f);
    // Two steps were asked for, but the one made while paused does not count as a frame.
    EXPECT_EQ(world.clock().frameCount(), 1u);
    world.setPaused(false);
    EXPECT_EQ(journal, (Journal{"a.pause", "a.resume"}));
}

TEST_F(LifecycleTest, QuitCallsQuitThenDestroysEverythingAndStopsFrames) {
    SceneObject* kept = world.createObject("Kept");
    kept->addComponent<Recorder>(journal, "kept");
    world.keepAcrossLoads(kept);
    world.createObject("A")->addComponent<Recorder>(journal, "a");
    journal.clear();
    world.quit();
    // All quit calls come before any destruction. The object of the scene then goes before the
    // kept one, although the kept one was created first.
    EXPECT_EQ(journal,
              (Journal{"kept.quit", "a.quit", "a.disable", "a.destroy", "kept.disable", "kept.destroy"}));
    EXPECT_TRUE(world.hasQuit());
    world.step(0.1f);
    EXPECT_EQ(world.clock().frameCount(), 0u);
}

}  // namespace
