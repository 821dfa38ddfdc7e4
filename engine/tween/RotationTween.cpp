/*
 * Turns eased progress into a rotation, either by adding a share of an Euler change or by moving
 * along a quaternion arc; the constructor used decides which. Startup reads the start rotation
 * once and works out the change or target, and Render relies on those values, so it must run after
 * Startup.
 */
#include "engine/tween/RotationTween.h"

#include "engine/math/Mathf.h"

namespace engine {

RotationTween::RotationTween(Getter getter, Setter setter, const Vector3& endEuler, float duration, RotateMode mode)
    : TweenState(duration, false),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      euler_(true),
      mode_(mode),
      endEuler_(endEuler) {}

RotationTween::RotationTween(Getter getter, Setter setter, const Quaternion& end, float duration)
    : TweenState(duration, false),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      euler_(false),
      endQuat_(end) {}

void RotationTween::Startup() {
    const Quaternion start = getter_();
    if (euler_) {
        startEuler_ = start.eulerAngles();
        if (relative_) {
            changeEuler_ = endEuler_;
        } else if (mode_ == RotateMode::Fast) {
            // From 350 to 10 degrees this is a change of +20, where the plain difference below
            // gives -340.
            changeEuler_ = {Mathf::DeltaAngle(startEuler_.x, endEuler_.x),
                            Mathf::DeltaAngle(startEuler_.y, endEuler_.y),
                            Mathf::DeltaAngle(startEuler_.z, endEuler_.z)};
        } else {
            changeEuler_ = endEuler_ - startEuler_;
        }
    } else {
        startQuat_ = start;
        targetQuat_ = relative_ ? start * endQuat_ : endQuat_;
    }
}

void RotationTween::Render(int loopIndex, float position, bool, bool) {
    float k = EasedProgress(loopIndex, position);
    if (euler_) {
        // Whole changes already played are added to the progress: a change of 90 degrees at
        // loopIndex 2 and k = 0.5 is scaled by 2.5, 225 degrees past the start.
        if (loopType_ == LoopType::Incremental) k += static_cast<float>(loopIndex);
        setter_(Quaternion::Euler(startEuler_ + changeEuler_ * k));
    } else {
        // Incremental loops of a quaternion tween replay the same arc.
        setter_(Quaternion::SlerpUnclamped(startQuat_, targetQuat_, k));
    }
}

}  // namespace engine
