#pragma once

#include <functional>
#include <optional>

namespace engine {

class Engine;

struct HeadlessLoopOptions {
    std::optional<long long> frames;   // stop after this many; none: until asked to quit
    float fixedStep = 1.0f / 60.0f;    // every frame is this long, so runs repeat exactly
    std::function<bool()> shouldStop;  // checked between frames (signals)
};

// Runs frames without a window or clock: as fast as the machine allows.
class HeadlessLoop {
public:
    // Returns the number of frames run. Ends with the quit notification.
    static long long Run(Engine& engine, const HeadlessLoopOptions& options);
};

}  // namespace engine
