#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;
class Transform;

// Transform shortcuts. Each runs on the engine of the transform's object,
// has the transform as its target (killed with it, and by DOKill on it) and
// reads its start value when it starts. Relative mode (SetRelative) adds the
// end value to that start value.

Tween DOMove(Transform& transform, const Vector3& endPosition, float duration);
Tween DOLocalMove(Transform& transform, const Vector3& endLocalPosition, float duration);
// One axis of the local position; the other two are left as they are.
Tween DOLocalMoveX(Transform& transform, float endX, float duration);
Tween DOLocalMoveY(Transform& transform, float endY, float duration);
Tween DOLocalMoveZ(Transform& transform, float endZ, float duration);

// Towards world / local Euler angles in degrees.
Tween DORotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& transform, const Quaternion& endRotation, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& endRotation, float duration);

// Local scale; the float form scales all three axes alike.
Tween DOScale(Transform& transform, const Vector3& endScale, float duration);
Tween DOScale(Transform& transform, float endScale, float duration);
Tween DOScaleX(Transform& transform, float endX, float duration);
Tween DOScaleY(Transform& transform, float endY, float duration);
Tween DOScaleZ(Transform& transform, float endZ, float duration);
// Swings the scale by `punch` and back to where it started: `vibrato`
// swings over the duration, fading out; `elasticity` (0..1) is how far each
// swing goes past the start the other way.
Tween DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);

// Tweens whose target is `target` (a transform, a canvas group...).
int DOKill(const Component& target, bool complete = false);
int DOComplete(const Component& target);

}  // namespace engine
