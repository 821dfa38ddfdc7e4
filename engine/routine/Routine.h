#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/WaitRequest.h"

namespace engine {

// A step-by-step routine written as a C++20 coroutine:
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);
//       co_await NextFrame();
//       co_await Other();       // runs another routine to its end
//   }
//
// Started with Component::StartCoroutine, it runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        bool waiting = false;                        // suspended on `wait` (not on a child)
        std::coroutine_handle<promise_type> child;   // innermost routine runs first
        std::coroutine_handle<promise_type> parent;  // resumed when this one ends
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) {
                    parent.promise().child = {};
                    return parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
        awaiting.promise().child = handle_;
        awaiting.promise().waiting = false;
        handle_.promise().parent = awaiting;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Base of the things a routine can wait on.
class YieldInstruction {
public:
    explicit YieldInstruction(WaitRequest request) : request_(std::move(request)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = request_;
        h.promise().waiting = true;
    }
    void await_resume() const noexcept {}
    const WaitRequest& request() const { return request_; }

private:
    WaitRequest request_;
};

}  // namespace engine
