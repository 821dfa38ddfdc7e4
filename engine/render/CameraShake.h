#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// An impulse source: each GenerateImpulse shakes every brain-driven camera once (see
// ImpulseManager for the shape of the swing).
class CameraShake : public Component {
public:
    float amplitude() const { return amplitude_; }
    void set_amplitude(float a) { amplitude_ = a; }
    float frequency() const { return frequency_; }
    void set_frequency(float hz) { frequency_ = hz < 0.0f ? 0.0f : hz; }
    float duration() const { return duration_; }
    void set_duration(float seconds) { duration_ = seconds; }
    float decay() const { return decay_; }
    void set_decay(float d) { decay_ = d < 0.0f ? 0.0f : d; }
    // World direction of the swing; unit length is kept.
    const Vector3& direction() const { return direction_; }
    void set_direction(const Vector3& d);
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void set_ignoreTimeScale(bool unscaled) { ignoreTimeScale_ = unscaled; }

    // With the source's own direction and amplitude.
    void GenerateImpulse();
    // Along `velocity`, with amplitude x its length.
    void GenerateImpulse(const Vector3& velocity);

private:
    float amplitude_ = 0.1f;
    float frequency_ = 10.0f;
    float duration_ = 0.3f;
    float decay_ = 2.0f;
    Vector3 direction_{0.0f, -1.0f, 0.0f};
    bool ignoreTimeScale_ = false;
};

}  // namespace engine
