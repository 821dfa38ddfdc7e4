/*
 * Keeps an unsorted list of timers and runs the due ones from Tick. Only Tick moves the clock, so
 * delays count from the latest tick, not from the moment of the call.
 */
#include "sdk/core/SdkScheduler.h"

#include <algorithm>

namespace sdk {
namespace {

// Frame times are float steps summed in double; a timer due "now" must not slip a frame.
constexpr double kSlack = 1e-6;

}  // namespace

SdkScheduler::TimerId SdkScheduler::After(double seconds, std::function<void()> action) {
    // Written as a negated test so that NaN becomes 0 as well as negative delays.
    if (!(seconds > 0.0)) seconds = 0.0;
    std::lock_guard lock(mutex_);
    const TimerId id = nextId_++;
    timers_.push_back(Timer{now() + seconds, id, std::move(action)});
    return id;
}

bool SdkScheduler::Cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

std::size_t SdkScheduler::pending() const {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

void SdkScheduler::Tick(double realtimeNow) {
    now_.store(realtimeNow, std::memory_order_release);
    TimerId lastId = 0;
    {
        std::lock_guard lock(mutex_);
        // Ids only grow, so this marks the newest timer allowed to run now. Without it, an action
        // that adds a zero-delay timer each time would keep Tick from returning.
        lastId = nextId_ - 1;
    }
    // Takes one timer per round, searching afresh, so an action can still cancel another that is
    // due in the same tick.
    for (;;) {
        Timer due;
        {
            std::lock_guard lock(mutex_);
            auto best = timers_.end();
            for (auto it = timers_.begin(); it != timers_.end(); ++it) {
                if (it->id > lastId || it->due > realtimeNow + kSlack) continue;
                if (best == timers_.end() || it->due < best->due || (it->due == best->due && it->id < best->id))
                    best = it;
            }
            if (best == timers_.end()) return;
            due = std::move(*best);
            timers_.erase(best);
        }
        // Outside the lock: an action may add or cancel timers.
        if (due.action) due.action();
    }
}

}  // namespace sdk
