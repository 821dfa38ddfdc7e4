#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// What a virtual camera asks of the real one: pose and lens.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // Position, lens and clip planes move in a straight line, the rotation along the sphere.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        CameraState s;
        s.position = Vector3::LerpUnclamped(a.position, b.position, t);
        s.rotation = Quaternion::SlerpUnclamped(a.rotation, b.rotation, t);
        s.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
        s.nearClipPlane = a.nearClipPlane + (b.nearClipPlane - a.nearClipPlane) * t;
        s.farClipPlane = a.farClipPlane + (b.farClipPlane - a.farClipPlane) * t;
        return s;
    }
};

}  // namespace engine
