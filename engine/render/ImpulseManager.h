#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// The camera shakes in flight. Each impulse swings the camera along its direction as
// amplitude * cos(2 pi frequency t) * (1 - t / duration)^decay: at full strength when it is
// raised, fading to nothing when its duration is up, then it is dropped. Brains add the sum of
// all impulses to their camera's position.
class ImpulseManager {
public:
    struct Impulse {
        Vector3 direction{0.0f, -1.0f, 0.0f};  // unit
        float amplitude = 0.1f;                // world units
        float frequency = 10.0f;               // swings per second
        float duration = 0.3f;                 // seconds
        float decay = 2.0f;                    // how fast the swing fades (1: linearly)
        bool ignoreTimeScale = false;
        float elapsed = 0.0f;
    };

    // Room for the shakes of a burst of shots, so raising one does not allocate.
    ImpulseManager() { impulses_.reserve(8); }

    void Add(const Impulse& impulse);
    // Moves every impulse on by its own clock and drops the finished ones.
    void Advance(float deltaTime, float unscaledDeltaTime);
    void Clear() { impulses_.clear(); }

    // The summed displacement now.
    Vector3 Offset() const;
    int activeCount() const { return static_cast<int>(impulses_.size()); }

    // One impulse's displacement `t` seconds after it was raised.
    static Vector3 Signal(const Impulse& impulse, float t);

private:
    std::vector<Impulse> impulses_;
};

}  // namespace engine
