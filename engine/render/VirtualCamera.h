#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraState.h"

namespace engine {

class Transform;

// A camera shot that a CameraBrain can take over the real camera with. Among the enabled
// ones the brain goes live on the highest priority; on equal priority the one enabled last.
//
// Position: the follow target's position plus followOffset (turned with the target when
// bindOffsetToTarget), or this object's own position without a follow target.
// Rotation: towards the look-at target's position plus lookAtOffset, or this object's own
// rotation without one. Its own transform is never moved.
//
// Follow-zoom (optional) keeps a shot of `width` world units across at the target's distance
// d by setting fov = 2 * atan(width / (2 * d)) degrees, clamped to [minFov, maxFov]; the target
// is the look-at target, else the follow target.
class VirtualCamera : public Component {
public:
    struct FollowZoom {
        bool enabled = false;
        float width = 2.0f;
        float minFov = 3.0f;
        float maxFov = 60.0f;
    };

    int priority() const { return priority_; }
    void set_priority(int priority) { priority_ = priority; }

    Transform* follow() const { return follow_.get(); }
    void set_follow(Transform* target) { follow_ = Ref<Transform>(target); }
    Transform* lookAt() const { return lookAt_.get(); }
    void set_lookAt(Transform* target) { lookAt_ = Ref<Transform>(target); }
    const Vector3& followOffset() const { return followOffset_; }
    void set_followOffset(const Vector3& offset) { followOffset_ = offset; }
    bool bindOffsetToTarget() const { return bindOffset_; }
    void set_bindOffsetToTarget(bool bind) { bindOffset_ = bind; }
    const Vector3& lookAtOffset() const { return lookAtOffset_; }
    void set_lookAtOffset(const Vector3& offset) { lookAtOffset_ = offset; }

    // Lens: vertical field of view in degrees (kept within [1, 179]) and clip planes.
    float fieldOfView() const { return fieldOfView_; }
    void set_fieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void set_nearClipPlane(float distance) { near_ = distance; }
    float farClipPlane() const { return far_; }
    void set_farClipPlane(float distance) { far_ = distance; }

    FollowZoom& followZoom() { return followZoom_; }
    const FollowZoom& followZoom() const { return followZoom_; }

    // The shot as it stands now.
    CameraState State() const;

    // Follow-zoom's field of view for a shot `width` across at `distance`, clamped.
    static float FollowZoomFov(float width, float distance, float minFov, float maxFov);

    // Order of the last enabling (later is larger); brains break priority ties with it.
    unsigned long long activationStamp() const { return stamp_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 10;
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    Vector3 followOffset_{};
    bool bindOffset_ = false;
    Vector3 lookAtOffset_{};
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    FollowZoom followZoom_;
    unsigned long long stamp_ = 0;
};

}  // namespace engine
