// Stepped tasks: when each kind of wait resumes, and the ownership rules that end tasks with their
// objects.
#include "engine/core/Engine.h"
#include "tests/support/Journal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Engine;
using engine::Task;
using engine::TaskHandle;
using testing_support::Journal;

namespace {

// A component that only owns tasks.
class Host : public engine::Component {};

// Counts its own destruction, to show that a task's locals are destroyed with it.
struct Guard {
    // Points at a counter owned by the test, so the count can still be read after the coroutine
    // frame holding the guard is gone.
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

class TaskTest : public ::testing::Test {
  protected:
    // Each call makes a new object, even under the same name. Tests that destroy the object must
    // not touch the returned reference afterwards.
    Host& makeHost(const std::string& name = "Host") {
        return world.createObject(name)->addComponent<Host>();
    }
    // Steps frames until the predicate holds; returns the frame it held in, or 0 after a limit.
    template <class Predicate>
    std::uint64_t frameWhen(Predicate holds, float dt, int limit = 1000) {
        // The step comes before the check, so a predicate that already holds still costs one
        // frame.
        for (int i = 0; i < limit; ++i) {
            world.step(dt);
            if (holds()) {
                return world.clock().frameCount();
            }
        }
        // No stepped frame has number 0. A caller that subtracts its start frame gets 0 or a huge
        // wrapped value, and neither matches an expected count of 1 or more.
        return 0;
    }

    // Declared before the engine because its path goes into the engine's configuration, and
    // because members are destroyed in reverse order, so the directory outlasts the engine.
    testing_support::TempDirectory data;
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine world{engine::EngineConfig{data.path(), {}, 1}};
};

// Calling this only creates the task: "begin" is written once startTask runs it. A count of 2
// gives three entries, "begin" and one for each resumed wait. The journal is held by pointer and
// must outlive the task.
Task Frames(Journal* journal, int count) {
    journal->push_back("begin");
    for (int i = 0; i < count; ++i) {
        co_await engine::nextFrame();
        journal->push_back("frame " + std::to_string(engine::Time::frameCount()));
    }
}

TEST_F(TaskTest, StartingRunsUpToTheFirstWaitAndEachFrameWaitResumesOnce) {
    Host& host = makeHost();
    TaskHandle task = host.startTask(Frames(&journal, 2));
    EXPECT_EQ(journal, (Journal{"begin"}));
    EXPECT_TRUE(task.running());
    world.step(0.1f);
    world.step(0.1f);
    // Two waits need two frames; the third step shows that a finished task adds nothing more.
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"begin", "frame 1", "frame 2"}));
    EXPECT_TRUE(task.finished());
    EXPECT_EQ(host.runningTaskCount(), 0u);
}

// Starts a frame-waiting task from onUpdate, to show it does not resume in the same frame.
class StartsInUpdate : public engine::Component {
  public:
    Journal* journal{nullptr};

  protected:
    void onUpdate() override {
        // Limited to frame 1, because onUpdate runs again in the second step and would otherwise
        // start another task and write a second "begin".
        if (engine::Time::frameCount() == 1) {
            startTask(Frames(journal, 1));
        }
    }
};

TEST_F(TaskTest, FrameWaitBegunInUpdateResumesInTheNextFrame) {
    // Setting the journal after adding the component is early enough, since it is first read by
    // onUpdate in the step below.
    world.createObject("A")->addComponent<StartsInUpdate>().journal = &journal;
    world.step(0.1f);
    // The task ran to its first wait inside onUpdate, and the rest of frame 1 did not resume it.
    EXPECT_EQ(journal, (Journal{"begin"}));
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"begin", "frame 2"}));
}

Task Seconds(bool* done, float seconds) {
    co_await engine::waitSeconds(seconds);
    *done = true;
}

TEST_F(TaskTest, TimedWaitsResumeInTheFirstFrameAtOrPastTheirTime) {
    struct Case {
        float seconds;
        float dt;
        std::uint64_t frame;  // frames are counted from the one after the start
    };
    const Case cases[] = {
        {0.0f, 0.1f, 1},           // a wait of zero still waits for the next frame
        {-1.0f, 0.1f, 1},          // so does a negative one
        {0.5f, 0.1f, 5},           // exactly on a frame boundary
        {0.55f, 0.1f, 6},          // between boundaries: the first frame past it
        {1.0f, 1.0f / 60.0f, 60},  // sixty frames of 1/60 s make one second exactly
        {5.0f, 10.0f, 1},          // one long frame covers the whole wait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at dt " << c.dt);
        // All cases share one world whose frame count keeps rising, so each is measured from its
        // own start. The third case starts at frame 2 and should end in frame 7, which gives 7 - 2
        // = 5.
        const std::uint64_t start = world.clock().frameCount();
        bool done = false;
        makeHost().startTask(Seconds(&done, c.seconds));
        // Even the zero and negative waits must suspend, so the flag is still false when startTask
        // returns.
        EXPECT_FALSE(done);
        EXPECT_EQ(frameWhen([&] { return done; }, c.dt) - start, c.frame);
    }
}

// A wait of zero begun in the task stage itself does not resume in that same stage.
Task ZeroWaitsInARow(Journal* journal) {
    co_await engine::waitSeconds(0.0f);
    journal->push_back("first " + std::to_string(engine::Time::frameCount()));
    co_await engine::waitSeconds(0.0f);
    journal->push_back("second " + std::to_string(engine::Time::frameCount()));
}

TEST_F(TaskTest, ZeroWaitBegunWhileResumingWaitsForTheNextFrame) {
    makeHost().startTask(ZeroWaitsInARow(&journal));
    // Frame 1 ends the first wait and begins the second within the same pass; only the next step
    // may end that one.
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"first 1", "second 2"}));
}

Task Outer(Journal* journal, Host* host) {
    // The inner task runs to its own first wait inside this call, so "begin" is in the journal
    // before the outer task suspends.
    TaskHandle inner = host->startTask(Frames(journal, 2));
    co_await inner;
    journal->push_back("outer resumed " + std::to_string(engine::Time::frameCount()));
}

TEST_F(TaskTest, AwaitingATaskResumesInTheFrameItEnds) {
    Host& host = makeHost();
    host.startTask(Outer(&journal, &host));
    // The inner task ends in frame 2 and the outer one goes on in that same frame, not in frame 3.
    // The third step shows that nothing follows.
    for (int i = 0; i < 3; ++i) {
        world.step(0.1f);
    }
    EXPECT_EQ(journal, (Journal{"begin", "frame 1", "frame 2", "outer resumed 2"}));
}

// The co_return makes this a coroutine although it never waits, so startTask runs it right to its
// end.
Task Instant() {
    co_return;
}

Task AwaitsFinished(Journal* journal, Host* host) {
    TaskHandle done = host->startTask(Instant());
    co_await done;
    journal->push_back("went on at once");
}

TEST_F(TaskTest, AwaitingAFinishedTaskGoesOnAtOnce) {
    Host& host = makeHost();
    host.startTask(AwaitsFinished(&journal, &host));
    // No frame is stepped here: the entry must already be written when startTask returns, so
    // awaiting a finished task does not suspend.
    EXPECT_EQ(journal, (Journal{"went on at once"}));
}

// Completion is a plain flag set from outside; the waiting task learns of it only through isDone.
class Operation : public engine::AsyncOperation {
  public:
    bool done{false};
    bool isDone() const override { return done; }
};

// The pointer is taken by value, so the coroutine frame shares ownership of the operation for as
// long as the task lives.
Task AwaitsOperation(Journal* journal, std::shared_ptr<Operation> operation) {
    co_await engine::waitFor(operation);
    journal->push_back("operation done " + std::to_string(engine::Time::frameCount()));
}

TEST_F(TaskTest, OperationWaitResumesInTheFirstTaskStageThatFindsItDone) {
    auto operation = std::make_shared<Operation>();
    makeHost().startTask(AwaitsOperation(&journal, operation));
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_TRUE(journal.empty());
    // The flag turns true during the third step. Resuming in frame 3 rather than 4 depends on the
    // Services stage running before the task stage.
    world.addHook(engine::FrameStage::Services, [operation] { operation->done = true; });
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"operation done 3"}));
}

// The guard is built when the task first runs and lives in the coroutine frame, so the counter
// rises only when that frame is destroyed or the body ends.
Task Guarded(int* destroyed, bool* resumed) {
    Guard guard{destroyed};
    co_await engine::nextFrame();
    *resumed = true;
}

TEST_F(TaskTest, DeactivatingOrDestroyingTheObjectEndsItsTasksAndTheirLocals) {
    for (const bool destroyInstead : {false, true}) {
        SCOPED_TRACE(destroyInstead ? "destroyed" : "deactivated");
        int destroyed = 0;
        bool resumed = false;
        Host& host = makeHost();
        TaskHandle task = host.startTask(Guarded(&destroyed, &resumed));
        if (destroyInstead) {
            world.destroy(&host.object());
        } else {
            host.object().setActive(false);
        }
        // Checked before any step: both ways of ending the task destroy its locals at once, not at
        // the next frame.
        EXPECT_EQ(destroyed, 1);
        EXPECT_FALSE(task.running());
        // A stopped task is neither running nor finished; finished is kept for tasks that reached
        // their end.
        EXPECT_FALSE(task.finished());
        world.step(0.1f);
        EXPECT_FALSE(resumed);
    }
}

TEST_F(TaskTest, DisablingTheComponentDoesNotStopItsTasks) {
    Host& host = makeHost();
    TaskHandle task = host.startTask(Frames(&journal, 1));
    // Unlike deactivating the object, which ends its tasks at once, disabling the component leaves
    // them resuming as before.
    host.setEnabled(false);
    world.step(0.1f);
    EXPECT_TRUE(task.finished());
}

TEST_F(TaskTest, TaskStartedOnAnInactiveObjectDoesNotRun) {
    testing_support::LogCapture log;
    Host& host = makeHost("Hidden");
    host.object().setActive(false);
    // The task is refused rather than postponed: not even "begin" is written, and the handle that
    // comes back reports it as not running.
    TaskHandle task = host.startTask(Frames(&journal, 1));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(task.running());
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "'Hidden'"), 1);
}

Task WaitsOn(Journal* journal, TaskHandle other) {
    co_await other;
    journal->push_back("must not run");
}

TEST_F(TaskTest, TaskWaitingOnAStoppedTaskEndsQuietly) {
    // Two separate hosts, so destroying one leaves the waiter's own object alive and only the
    // awaited task can be the reason it ends.
    Host& waiterHost = makeHost("Waiter");
    Host& otherHost = makeHost("Other");
    TaskHandle other = otherHost.startTask(Frames(&journal, 5));
    TaskHandle waiter = waiterHost.startTask(WaitsOn(&journal, other));
    world.destroy(&otherHost.object());
    EXPECT_FALSE(waiter.running());
    TaskHandle late = waiterHost.startTask(WaitsOn(&journal, other));  // waits on one already stopped
    EXPECT_FALSE(late.running());
    // An empty handle counts as a stopped task, not a finished one, so the waiter ends instead of
    // going on.
    TaskHandle never = waiterHost.startTask(WaitsOn(&journal, TaskHandle{}));
    EXPECT_FALSE(never.running());
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"begin"}));
}

Task DestroysItsOwnObject(Journal* journal, Host* host) {
    co_await engine::nextFrame();
    // The coroutine is executing while its owner is destroyed, so it carries on to the next
    // co_await. The host pointer must not be used after this line.
    engine::Engine::current().destroy(&host->object());
    journal->push_back("went on to its next wait");
    co_await engine::nextFrame();
    journal->push_back("must not run");
}

TEST_F(TaskTest, TaskThatDestroysItsOwnObjectStopsAtItsNextWait) {
    Host& host = makeHost();
    TaskHandle task = host.startTask(DestroysItsOwnObject(&journal, &host));
    world.step(0.1f);
    // The first step resumes the task and destroys its object; the second shows that its last wait
    // never resumes.
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"went on to its next wait"}));
    EXPECT_FALSE(task.running());
}

TEST_F(TaskTest, StopTaskEndsOnlyThatTask) {
    Host& host = makeHost();
    TaskHandle first = host.startTask(Frames(&journal, 3));
    TaskHandle second = host.startTask(Frames(&journal, 1));
    // Both tasks belong to the same component, so stopping one must leave the other's pending wait
    // untouched.
    host.stopTask(first);
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(second.running());
    world.step(0.1f);
    EXPECT_TRUE(second.finished());
}

// The wait comes first so that the exception is thrown while a frame is stepped, not inside
// startTask.
Task Throws() {
    co_await engine::nextFrame();
    throw std::runtime_error("broken");
}

TEST_F(TaskTest, ExceptionInATaskIsLoggedAndEndsIt) {
    testing_support::LogCapture log;
    TaskHandle task = makeHost().startTask(Throws());
    // The exception must not escape from step; it ends the task and appears only as one logged
    // error carrying its message.
    world.step(0.1f);
    EXPECT_FALSE(task.running());
    EXPECT_EQ(log.count(engine::LogLevel::Error, "broken"), 1);
}

}  // namespace
