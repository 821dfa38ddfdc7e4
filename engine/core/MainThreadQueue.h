#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/EngineSubsystem.h"

namespace engine {

class Engine;

// Work handed to the main thread from anywhere (service callbacks, worker
// threads). Posted actions run at the start of the next frame, in order.
class MainThreadQueue : public EngineSubsystem {
public:
    explicit MainThreadQueue(Engine& engine);

    // Safe from any thread.
    void Post(std::function<void()> action);
    // Runs what was posted so far; actions posted while running wait for the next drain.
    void Drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> actions_;
};

}  // namespace engine
