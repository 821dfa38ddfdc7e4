/*
 * Advances the game clocks once per frame by a clamped real delta.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realDelta, double realtimeNow) {
    // At the default cap a 2 s hitch counts as about 0.333 s.
    const float dt = frozen_ ? 0.0f : std::clamp(realDelta, 0.0f, maximumDeltaTime_);
    unscaledDeltaTime_ = dt;
    unscaledTime_ += dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    realtime_ = realtimeNow;
    ++frameCount_;
}

}  // namespace engine
