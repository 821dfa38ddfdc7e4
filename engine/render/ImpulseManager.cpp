/*
 * Keeps the running shakes, ages each by scaled or unscaled time, and sums their displacements on
 * request.
 */
#include "engine/render/ImpulseManager.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void ImpulseManager::Add(const Impulse& impulse) {
    if (impulse.duration <= 0.0f || impulse.amplitude == 0.0f) return;
    Impulse copy = impulse;
    copy.direction = impulse.direction.normalized();
    // A zero direction would give no swing at all, so it falls back to down.
    if (copy.direction.sqrMagnitude() == 0.0f) copy.direction = Vector3::down();
    copy.elapsed = 0.0f;
    impulses_.push_back(copy);
}

void ImpulseManager::Advance(float deltaTime, float unscaledDeltaTime) {
    for (auto& i : impulses_) i.elapsed += i.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    // The same limit as in Signal, which is zero from `duration` on.
    std::erase_if(impulses_, [](const Impulse& i) { return i.elapsed >= i.duration; });
}

Vector3 ImpulseManager::Signal(const Impulse& impulse, float t) {
    if (t < 0.0f || t >= impulse.duration) return Vector3::zero();
    // With the default values at t 0.15, fade is 0.5^2 = 0.25 and swing is cos(3 pi) = -1, giving
    // -0.025 along the direction.
    const float fade = std::pow(1.0f - t / impulse.duration, std::max(impulse.decay, 0.0f));
    const float swing = std::cos(2.0f * Mathf::PI * impulse.frequency * t);
    return impulse.direction * (impulse.amplitude * swing * fade);
}

Vector3 ImpulseManager::Offset() const {
    Vector3 sum{};
    for (const auto& i : impulses_) sum += Signal(i, i.elapsed);
    return sum;
}

}  // namespace engine
