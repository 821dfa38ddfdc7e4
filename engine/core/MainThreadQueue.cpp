/*
 * Collects actions under a mutex and runs them from a hook in the frame's Input phase.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Engine.h"

namespace engine {

MainThreadQueue::MainThreadQueue(Engine& engine) {
    engine.AddFrameHook(FramePhase::Input, [this] { Drain(); });
}

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties actions_ and lets the batch run unlocked, so an action can call Post
        // without deadlocking.
        batch.swap(actions_);
    }
    for (auto& a : batch) a();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

}  // namespace engine
