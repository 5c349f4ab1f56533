// The queues of waiting tasks and the single resume path every task goes through.
#include "engine/core/TaskScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Drives coroutines from their start to the destruction of their frames. A task runs inside
// resume(), which afterwards either ends it or leaves it in the queue its awaitable chose; end()
// frees the frame and passes the outcome on to the waiters. beginFrame() has to come before
// resumeDue(), since waits are stamped with and compared to its frame and time. Queue entries hold
// counted references, so a stopped task stays queued and is skipped when its turn comes.
TaskScheduler* currentScheduler = nullptr;

// Orders the timed waits as a min-heap on due time, then on the order they began.
bool laterThan(const auto& a, const auto& b) {
    // The standard heap functions keep the largest element in front, so comparing with > brings
    // the earliest due time there, and the lower sequence on a tie.
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

}  // namespace

TaskScheduler::TaskScheduler() : previous_(currentScheduler) {
    currentScheduler = this;
}

TaskScheduler::~TaskScheduler() {
    // Schedulers must be destroyed in the reverse order of their construction for this to restore
    // a live one.
    currentScheduler = previous_;
}

TaskScheduler& TaskScheduler::current() {
    assert(currentScheduler && "no engine exists");
    return *currentScheduler;
}

TaskHandle TaskScheduler::start(Component& owner, Task task) {
    if (!task.handle_) {
        return {};
    }
    auto* state = new TaskState();
    TaskPtr keep(state);
    state->owner = &owner;
    state->handle = task.handle_;
    task.handle_.promise().state = state;
    // The state now owns the frame; if this stayed set, the Task's destructor would destroy it a
    // second time.
    task.handle_ = {};
    owner.tasks_.push_back(keep);
    ++liveTasks_;
    resume(state);
    return TaskHandle(keep);
}

void TaskScheduler::stop(TaskState* task) {
    if (!task || task->ended) {
        return;
    }
    // A coroutine frame must not be destroyed while its body executes, so resume() acts on the
    // flag after the body suspends.
    if (task->running) {
        task->stopRequested = true;
        return;
    }
    end(task, true);
}

void TaskScheduler::resume(TaskState* task) {
    if (task->ended) {
        return;
    }
    TaskPtr keep(task);
    task->running = true;
    task->handle.resume();
    task->running = false;
    // Checked before stopRequested, so a task asked to stop that reaches its end without another
    // wait counts as finished, not stopped.
    if (task->handle.done()) {
        end(task, false);
    } else if (task->stopRequested) {
        end(task, true);
    }
}

void TaskScheduler::end(TaskState* task, bool stopped) {
    if (task->ended) {
        return;
    }
    // Removing the owner's entry below may drop the last other reference to the state.
    TaskPtr keep(task);
    // Set before the frame is destroyed, so that a stop() from a local's destructor returns at
    // once.
    task->ended = true;
    task->stopped = stopped;
    --liveTasks_;
    std::erase_if(task->owner->tasks_, [task](const TaskPtr& p) { return p.get() == task; });
    // Destroying the frame runs the destructors of the task's locals.
    std::exchange(task->handle, {}).destroy();
    auto waiters = std::move(task->waiters);
    for (TaskPtr& waiter : waiters) {
        // A stop spreads through the chain of waiters at once; a normal end only queues them for
        // resumeReady().
        if (stopped) {
            stop(waiter.get());
        } else if (!waiter->ended) {
            ready_.push_back(std::move(waiter));
        }
    }
}

void TaskScheduler::beginFrame(std::uint64_t frame, std::int64_t nowTicks) {
    frame_ = frame;
    now_ = nowTicks;
}

void TaskScheduler::resumeDue() {
    resumeReady();
    resumeFrameWaits();
    resumeTimedWaits();
    resumeOperationWaits();
}

void TaskScheduler::resumeReady() {
    // A resumed task may end and make more tasks ready; keep going until none is left.
    while (!ready_.empty()) {
        TaskPtr next = std::move(ready_.front());
        ready_.erase(ready_.begin());
        resume(next.get());
    }
}

void TaskScheduler::resumeFrameWaits() {
    // After the swap, resumed tasks can add waits to frameWaits_ without disturbing the loop over
    // the scratch list.
    std::swap(frameWaits_, frameScratch_);
    for (FrameWait& wait : frameScratch_) {
        if (wait.task->ended) {
            continue;
        }
        if (wait.frame == frame_) {
            frameWaits_.push_back(std::move(wait));  // began waiting in this frame: next one
            continue;
        }
        resume(wait.task.get());
        resumeReady();
    }
    frameScratch_.clear();
}

void TaskScheduler::resumeTimedWaits() {
    while (!timedWaits_.empty() && timedWaits_.front().due <= now_) {
        std::pop_heap(timedWaits_.begin(), timedWaits_.end(), laterThan<TimedWait, TimedWait>);
        TimedWait wait = std::move(timedWaits_.back());
        timedWaits_.pop_back();
        if (wait.task->ended) {
            continue;
        }
        // A wait of 0 begun in frame 5 is already due, but is set aside until the loop ends and
        // resumes in frame 6. Pushed straight back, it would be popped again without end.
        if (wait.frame == frame_) {
            timedScratch_.push_back(std::move(wait));
            continue;
        }
        resume(wait.task.get());
        resumeReady();
    }
    for (TimedWait& wait : timedScratch_) {
        timedWaits_.push_back(std::move(wait));
        std::push_heap(timedWaits_.begin(), timedWaits_.end(), laterThan<TimedWait, TimedWait>);
    }
    timedScratch_.clear();
}

void TaskScheduler::resumeOperationWaits() {
    std::swap(operationWaits_, operationScratch_);
    for (OperationWait& wait : operationScratch_) {
        if (wait.task->ended) {
            continue;
        }
        if (!wait.operation->isDone()) {
            operationWaits_.push_back(std::move(wait));
            continue;
        }
        resume(wait.task.get());
        resumeReady();
    }
    operationScratch_.clear();
}

void TaskScheduler::waitFrame(TaskState* task) {
    frameWaits_.push_back(FrameWait{TaskPtr(task), frame_});
}

void TaskScheduler::waitSeconds(TaskState* task, float seconds) {
    // Negative, infinite and NaN durations count as 0. A wait of 0.5 falls due 500,000,000 ticks
    // after now_.
    const double clamped = std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    const auto due = now_ + static_cast<std::int64_t>(std::llround(clamped * 1e9));
    timedWaits_.push_back(TimedWait{due, timedSequence_++, frame_, TaskPtr(task)});
    std::push_heap(timedWaits_.begin(), timedWaits_.end(), laterThan<TimedWait, TimedWait>);
}

void TaskScheduler::waitOperation(TaskState* task, std::shared_ptr<AsyncOperation> operation) {
    operationWaits_.push_back(OperationWait{TaskPtr(task), std::move(operation)});
}

void TaskScheduler::waitTask(TaskState* waiter, TaskState* target) {
    target->waiters.emplace_back(waiter);
}

}  // namespace engine
