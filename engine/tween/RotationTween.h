#pragma once

#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenState.h"

namespace engine {

// A rotation tween, towards Euler angles (eased per axis, as the mode says)
// or towards a quaternion (eased along the arc). Relative: Euler angles add
// to the start angles, a quaternion turns the start rotation further.
// Internal to the tween module.
class RotationTween final : public TweenState {
public:
    using Getter = std::function<Quaternion()>;
    using Setter = std::function<void(Quaternion)>;

    RotationTween(Getter getter, Setter setter, const Vector3& endEuler, float duration, RotateMode mode);
    RotationTween(Getter getter, Setter setter, const Quaternion& end, float duration);

protected:
    void Startup() override;
    void Render(int loopIndex, float position, bool newLoop, bool fire) override;

private:
    Getter getter_;
    Setter setter_;
    bool euler_;
    RotateMode mode_ = RotateMode::Fast;
    Vector3 endEuler_;
    Quaternion endQuat_;
    Vector3 startEuler_;
    Vector3 changeEuler_;
    Quaternion startQuat_;
    Quaternion targetQuat_;
};

}  // namespace engine
