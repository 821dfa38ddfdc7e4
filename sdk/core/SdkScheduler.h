#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

// Timed work of the stand-ins, in engine real time (the network does not slow down
// with the game's time scale). Actions run on the main thread when the sdk ticks,
// at the start of a frame; they may be added and cancelled from any thread.
class SdkScheduler {
public:
    using TimerId = std::uint64_t;

    // Seconds of engine real time as of the latest tick; safe from any thread.
    double now() const { return now_.load(std::memory_order_acquire); }

    // Runs `action` at the first tick at least `seconds` after now().
    TimerId After(double seconds, std::function<void()> action);
    // False when the timer has run or was never there.
    bool Cancel(TimerId id);
    std::size_t pending() const;

    // Main thread: moves the clock and runs the due actions in time order (ties in the
    // order they were added). Actions added meanwhile wait for the next tick.
    void Tick(double realtimeNow);

private:
    struct Timer {
        double due = 0.0;
        TimerId id = 0;
        std::function<void()> action;
    };

    mutable std::mutex mutex_;
    std::vector<Timer> timers_;
    TimerId nextId_ = 1;
    std::atomic<double> now_{0.0};
};

}  // namespace sdk
