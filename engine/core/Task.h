// Stepped tasks: C++20 coroutines that the engine resumes across frames.
//
// A task is written as a function returning `engine::Task` and started on the component that owns it
// with `Component::startTask`. Starting runs it at once up to its first wait. A task can wait for:
//   co_await engine::nextFrame();          // resumes in the task stage of the next frame
//   co_await engine::waitSeconds(s);       // s seconds of game time; never in the frame it began, so
//                                          // a wait of 0 resumes in the next frame
//   co_await handle;                       // another task (a TaskHandle) runs to its end
//   co_await engine::waitFor(operation);   // an AsyncOperation (a web request) reports done
//
// Ownership rules, which make touching a destroyed component impossible by construction:
// - a task belongs to the component that started it; it ends when that component's scene object is
//   deactivated or destroyed, and its coroutine frame (locals and all) is destroyed right then, or,
//   if the task is the one running at that moment, as soon as it reaches its next wait;
// - a task started on a component whose object is inactive does not run (a warning is logged);
// - a task that waits on a task that was stopped (or never ran) ends quietly as well.
//
// Writing tasks (GCC 12 has real bugs here): no reference parameters; no capturing lambda as a
// coroutine; bind a TaskHandle to a named local before awaiting it; no temporaries that must live
// across a suspension.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class TaskScheduler;
class TaskState;

// Something that finishes on its own, polled once per frame (for example a web request).
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    // True once the operation has finished, successfully or not.
    virtual bool isDone() const = 0;
};

// A counted reference to a task's state. Single-threaded, so the count is a plain integer.
class TaskPtr {
  public:
    TaskPtr() = default;
    explicit TaskPtr(TaskState* state);
    TaskPtr(const TaskPtr& other);
    TaskPtr(TaskPtr&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    TaskPtr& operator=(TaskPtr other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~TaskPtr();

    TaskState* get() const { return state_; }
    TaskState* operator->() const { return state_; }
    explicit operator bool() const { return state_ != nullptr; }

  private:
    TaskState* state_{nullptr};
};

// The bookkeeping of one started task; owned jointly by its component and whatever waits for it.
class TaskState {
  public:
    std::coroutine_handle<> handle;
    Component* owner{nullptr};
    std::uint32_t refs{0};
    bool running{false};        // inside resume() right now
    bool stopRequested{false};  // stop asked while running: end at the next wait
    bool ended{false};          // ran to its end or was stopped; the frame is gone
    bool stopped{false};        // ended by a stop rather than by running to its end
    std::vector<TaskPtr> waiters;
};

// What a task function returns. Until it is started the coroutine has not run at all.
class [[nodiscard]] Task {
  public:
    struct promise_type {
        TaskState* state{nullptr};

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Logs the exception; the task then counts as ended.
        void unhandled_exception() noexcept;
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

  private:
    friend class TaskScheduler;
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

    std::coroutine_handle<promise_type> handle_;
};

using TaskCoroutine = std::coroutine_handle<Task::promise_type>;

// A handle on a started task: ask whether it still runs, stop it through its component, or await it.
class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(TaskPtr state) : state_(std::move(state)) {}

    // True while the task has neither finished nor been stopped.
    bool running() const { return state_ && !state_->ended; }
    // True when the task ran to its end.
    bool finished() const { return state_ && state_->ended && !state_->stopped; }
    TaskState* state() const { return state_.get(); }

    bool await_ready() const noexcept { return finished(); }
    void await_suspend(TaskCoroutine waiter) const;
    void await_resume() const noexcept {}

  private:
    TaskPtr state_;
};

// Awaitable: resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TaskCoroutine waiter) const;
    void await_resume() const noexcept {}
};

// Awaitable: resume once this many seconds of game time have passed (and not in this frame).
struct WaitSeconds {
    float seconds{0.0f};
    bool await_ready() const noexcept { return false; }
    void await_suspend(TaskCoroutine waiter) const;
    void await_resume() const noexcept {}
};

// Awaitable: resume in the first task stage that finds the operation done.
struct WaitOperation {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return !operation || operation->isDone(); }
    void await_suspend(TaskCoroutine waiter) const;
    void await_resume() const noexcept {}
};

// Waits one frame.
inline NextFrame nextFrame() {
    return {};
}
// Waits a number of seconds of game time.
inline WaitSeconds waitSeconds(float seconds) {
    return WaitSeconds{seconds};
}
// Waits until an operation reports that it is done.
inline WaitOperation waitFor(std::shared_ptr<AsyncOperation> operation) {
    return WaitOperation{std::move(operation)};
}

}  // namespace engine
