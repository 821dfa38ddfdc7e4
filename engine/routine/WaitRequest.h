#pragma once

#include <functional>

namespace engine {

// What a suspended routine waits for; the scheduler checks it every frame.
struct WaitRequest {
    enum class Kind { NextFrame, Seconds, RealSeconds, Until, While, EndOfFrame };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> predicate;
};

}  // namespace engine
