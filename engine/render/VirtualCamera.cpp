/*
 * Works out the pose and lens a virtual camera asks for, and registers it with the render system
 * while enabled. State recomputes everything from the current transforms on each call: position
 * first, since both the aim direction and the zoom distance are measured from it.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void VirtualCamera::set_fieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f); }

float VirtualCamera::FollowZoomFov(float width, float distance, float minFov, float maxFov) {
    const float lo = std::min(minFov, maxFov), hi = std::max(minFov, maxFov);
    if (distance <= 1e-4f) return hi;  // target on the camera: as wide as allowed
    // The angle at which width just fills the view at this distance: width 2 at distance 1 gives 2
    // * atan(1), or 90 degrees.
    const float fov = 2.0f * std::atan(width / (2.0f * distance)) * Mathf::Rad2Deg;
    return std::clamp(fov, lo, hi);
}

CameraState VirtualCamera::State() const {
    CameraState s;
    const Transform& own = transform();
    if (Transform* f = follow_.get())
        s.position = f->position() + (bindOffset_ ? f->rotation() * followOffset_ : followOffset_);
    else
        s.position = own.position();

    s.rotation = own.rotation();
    Vector3 aimPoint{};
    bool hasTarget = false;
    if (Transform* l = lookAt_.get()) {
        aimPoint = l->position() + lookAtOffset_;
        hasTarget = true;
        const Vector3 dir = aimPoint - s.position;
        // Too close to give a direction, the camera keeps its own rotation.
        if (dir.sqrMagnitude() > 1e-10f) s.rotation = Quaternion::LookRotation(dir, Vector3::up());
    } else if (Transform* f = follow_.get()) {
        // Serves only the zoom distance; the rotation stays the camera's own.
        aimPoint = f->position();
        hasTarget = true;
    }

    s.fieldOfView = fieldOfView_;
    if (followZoom_.enabled && hasTarget)
        s.fieldOfView = FollowZoomFov(followZoom_.width, Vector3::Distance(s.position, aimPoint), followZoom_.minFov,
                                      followZoom_.maxFov);
    s.nearClipPlane = near_;
    s.farClipPlane = far_;
    return s;
}

void VirtualCamera::OnEnable() {
    auto& rs = engine().Subsystem<RenderSystem>();
    // A fresh stamp on each enable, higher than those handed out before.
    stamp_ = rs.NextActivationStamp();
    rs.Add(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* rs = engine().FindSubsystem<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
