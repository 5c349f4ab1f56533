// Runs the stepped tasks of one engine: starts them, keeps the queues of waiting tasks, and resumes
// those whose wait is over in the frame's task stage. Tasks resume in this order: one-frame waits (in
// the order they began waiting), timed waits (by due time), operations, and a task whose awaited
// task has just ended right after that task, in the same stage.
// Steady state allocates nothing: queues keep their capacity from frame to frame.
#pragma once

#include "engine/core/Task.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TaskScheduler {
  public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler of the engine that exists now.
    static TaskScheduler& current();

    // Starts a task owned by a component and runs it up to its first wait.
    TaskHandle start(Component& owner, Task task);
    // Ends a task now, or at its next wait if it is the one running.
    void stop(TaskState* task);

    // Notes the frame that is beginning and the game time, in ticks of a nanosecond.
    void beginFrame(std::uint64_t frame, std::int64_t nowTicks);
    // The task stage: resumes every task whose wait is over.
    void resumeDue();

    // Queues a waiting task; called by the awaitables.
    void waitFrame(TaskState* task);
    void waitSeconds(TaskState* task, float seconds);
    void waitOperation(TaskState* task, std::shared_ptr<AsyncOperation> operation);
    void waitTask(TaskState* waiter, TaskState* target);

    // The number of tasks started and not ended.
    std::size_t liveTaskCount() const { return liveTasks_; }

  private:
    struct FrameWait {
        TaskPtr task;
        std::uint64_t frame;
    };
    struct TimedWait {
        std::int64_t due;
        std::uint64_t sequence;
        std::uint64_t frame;
        TaskPtr task;
    };
    struct OperationWait {
        TaskPtr task;
        std::shared_ptr<AsyncOperation> operation;
    };

    void resume(TaskState* task);
    void end(TaskState* task, bool stopped);
    void resumeReady();
    void resumeFrameWaits();
    void resumeTimedWaits();
    void resumeOperationWaits();

    std::uint64_t frame_{0};
    std::int64_t now_{0};
    std::uint64_t timedSequence_{0};
    std::size_t liveTasks_{0};
    std::vector<FrameWait> frameWaits_;
    std::vector<FrameWait> frameScratch_;
    std::vector<TimedWait> timedWaits_;  // a min-heap on (due, sequence)
    std::vector<TimedWait> timedScratch_;
    std::vector<OperationWait> operationWaits_;
    std::vector<OperationWait> operationScratch_;
    std::vector<TaskPtr> ready_;
    TaskScheduler* previous_{nullptr};
};

}  // namespace engine
