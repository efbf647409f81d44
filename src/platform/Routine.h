// Timed steps. A Routine is a C++20 coroutine owned by the behaviour that started it:
//     Routine DisplayText() { co_await WaitForSeconds{0.7f}; ... }
// Starting one runs it at once up to its first wait (some rules depend on that); the
// engine resumes it on the main thread in the first frame at or after its wake time, and
// again within that frame while it falls due, each time with the clock reading the moment it
// was due: waits add up to game time, whatever the frame rate.
// Destroying the Routine destroys the coroutine frame, so a step dies with its behaviour
// and a scene change cancels it. No threads.
#pragma once

#include <exception>
#include <utility>

#include "platform/Coroutine.h"

namespace platform {

class Clock;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        const Clock* clock = nullptr;
        double wakeAt = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    double wakeAt() const { return handle_ ? handle_.promise().wakeAt : 0; }
    void bind(const Clock* clock) {
        if (handle_) handle_.promise().clock = clock;
    }
    // Runs up to the next wait. A step that throws is a broken invariant of the game code:
    // rethrow so it is loud, never silently swallowed.
    void resume() {
        if (done()) return;
        handle_.resume();
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// co_await WaitForSeconds{0.5f}: continue in the first frame at or after now + seconds.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace platform
