// Reference counting of task states and the awaitables' hand-over to the scheduler.
#include "engine/core/Task.h"

#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"

#include <exception>
#include <string>

namespace engine {

// Keeps a task's state alive through a plain reference count and passes a suspending coroutine to
// the current scheduler. An awaitable reads the TaskState from the waiter's promise, which the
// scheduler fills in before the first resume, and has it queued for that kind of wait. A Task owns
// its coroutine frame only until it is started; from then on the scheduler destroys it.
TaskPtr::TaskPtr(TaskState* state) : state_(state) {
    if (state_) {
        ++state_->refs;
    }
}

TaskPtr::TaskPtr(const TaskPtr& other) : state_(other.state_) {
    if (state_) {
        ++state_->refs;
    }
}

TaskPtr::~TaskPtr() {
    if (state_ && --state_->refs == 0) {
        delete state_;
    }
}

void Task::promise_type::unhandled_exception() noexcept {
    // Rethrowing gives the handlers the exception's type. Nothing escapes, so the coroutine goes
    // on to its final suspend and its waiters resume as after a normal end.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Log::error(std::string("A task ended with an exception: ") + error.what());
    } catch (...) {
        Log::error("A task ended with an unknown exception");
    }
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) {
        handle_.destroy();
    }
}

void TaskHandle::await_suspend(TaskCoroutine waiter) const {
    TaskState* self = waiter.promise().state;
    // The waiter is still marked as running here, so stop() only sets stopRequested; the frame
    // goes once resume() has control back.
    if (!state_ || state_->ended) {
        // The awaited task was stopped or never ran: the waiting task ends quietly.
        TaskScheduler::current().stop(self);
        return;
    }
    TaskScheduler::current().waitTask(self, state_.get());
}

void NextFrame::await_suspend(TaskCoroutine waiter) const {
    TaskScheduler::current().waitFrame(waiter.promise().state);
}

void WaitSeconds::await_suspend(TaskCoroutine waiter) const {
    TaskScheduler::current().waitSeconds(waiter.promise().state, seconds);
}

void WaitOperation::await_suspend(TaskCoroutine waiter) const {
    TaskScheduler::current().waitOperation(waiter.promise().state, operation);
}

}  // namespace engine
