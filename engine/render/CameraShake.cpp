/*
 * Packs the source's settings into an impulse and hands it to the render system's impulse manager.
 */
#include "engine/render/CameraShake.h"

#include "engine/core/Engine.h"
#include "engine/render/ImpulseManager.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void CameraShake::set_direction(const Vector3& d) {
    const Vector3 n = d.normalized();
    // A direction that normalizes to zero is dropped and the old one kept.
    if (n.sqrMagnitude() > 0.0f) direction_ = n;
}

void CameraShake::GenerateImpulse() { GenerateImpulse(direction_); }

void CameraShake::GenerateImpulse(const Vector3& velocity) {
    ImpulseManager::Impulse i;
    i.direction = velocity.normalized();
    // Length scales strength: amplitude 0.1 and a velocity of length 3 give 0.3.
    i.amplitude = amplitude_ * velocity.magnitude();
    i.frequency = frequency_;
    i.duration = duration_;
    i.decay = decay_;
    i.ignoreTimeScale = ignoreTimeScale_;
    engine().Subsystem<RenderSystem>().impulses().Add(i);
}

}  // namespace engine
