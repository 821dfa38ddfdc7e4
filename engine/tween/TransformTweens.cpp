/*
 * Builds tweens that animate a transform's position, rotation or scale. Each shortcut picks a pair
 * of read and write functions and hands them to VectorTween, AxisTween or RotationTo, which wrap
 * them in closures, create the tween on the manager of the transform's engine and set the
 * transform as its target. The punch scale differs: it tweens a progress value from 0 to 1 and
 * computes the scale from it. DOKill and DOComplete pass a component to the same manager to find
 * tweens by target.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

TweenManager& TweensOf(const Component& c) { return c.engine().tweens(); }

// Every accessor goes through a Ref, so a tween never touches a dead transform.
template <class Read, class Write>
Tween VectorTween(Transform& transform, const Vector3& end, float duration, Read read, Write write) {
    Ref<Transform> ref(transform);
    // With the transform gone, the getter yields a zero vector and the setter does nothing, so
    // both closures can still be called.
    return TweensOf(transform)
        .To([ref, read] { return ref ? read(*ref) : Vector3{}; },
            [ref, write](Vector3 v) {
                if (Transform* t = ref.get()) write(*t, v);
            },
            end, duration)
        .SetTarget(transform);
}

// One component of a vector property; writes leave the other two untouched.
template <class Read, class Write>
Tween AxisTween(Transform& transform, int axis, float end, float duration, Read read, Write write) {
    Ref<Transform> ref(transform);
    return TweensOf(transform)
        .To([ref, axis, read] { return ref ? read(*ref)[axis] : 0.0f; },
            [ref, axis, read, write](float v) {
                if (Transform* t = ref.get()) {
                    // The whole vector is read again on each write, so tweens on different axes
                    // can run together. If the transform moves to y = 5 while X is being tweened,
                    // the next X write keeps that 5.
                    Vector3 p = read(*t);
                    p[axis] = v;
                    write(*t, p);
                }
            },
            end, duration)
        .SetTarget(transform);
}

Vector3 ReadLocalPosition(const Transform& t) { return t.localPosition(); }
void WriteLocalPosition(Transform& t, const Vector3& v) { t.set_localPosition(v); }
Vector3 ReadLocalScale(const Transform& t) { return t.localScale(); }
void WriteLocalScale(Transform& t, const Vector3& v) { t.set_localScale(v); }

// `end` is either Euler angles or a quaternion, and `mode` is an optional trailing argument.
// Together they choose the ToRotation overload: Euler callers pass a RotateMode, quaternion
// callers pass nothing more.
template <class Read, class Write>
Tween RotationTo(Transform& transform, Read read, Write write, const auto& end, float duration, auto... mode) {
    Ref<Transform> ref(transform);
    return TweensOf(transform)
        .ToRotation([ref, read] { return ref ? read(*ref) : Quaternion::identity(); },
                    [ref, write](Quaternion q) {
                        if (Transform* t = ref.get()) write(*t, q);
                    },
                    end, duration, mode...)
        .SetTarget(transform);
}

Quaternion ReadRotation(const Transform& t) { return t.rotation(); }
void WriteRotation(Transform& t, const Quaternion& q) { t.set_rotation(q); }
Quaternion ReadLocalRotation(const Transform& t) { return t.localRotation(); }
void WriteLocalRotation(Transform& t, const Quaternion& q) { t.set_localRotation(q); }

// Offset of a punch at progress p: swings that fade out linearly and end at rest.
float PunchOffset(float p, int vibrato, float elasticity) {
    // Both ends give exactly 0. At p = 1 the sine of a float multiple of pi need not be zero, so
    // the formula is not relied on there.
    if (p <= 0.0f || p >= 1.0f) return 0.0f;
    // `vibrato` counts half waves, so the sign flips at each multiple of 1 / vibrato. With vibrato
    // 10, p = 0.05 gives a sine of 1 and an offset of 0.95.
    const float swing = std::sin(p * static_cast<float>(vibrato) * std::numbers::pi_v<float>);
    const float fade = 1.0f - p;
    // Only swings to the negative side are scaled by elasticity. With vibrato 10 and elasticity
    // 0.5, p = 0.15 gives -1 * 0.85 * 0.5 = -0.425.
    return swing >= 0.0f ? swing * fade : swing * fade * elasticity;
}

}  // namespace

// Reads and writes position(), whereas the DOLocalMove family goes through localPosition(); the
// end value must be in the matching space.
Tween DOMove(Transform& transform, const Vector3& endPosition, float duration) {
    return VectorTween(
        transform, endPosition, duration, [](const Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& v) { t.set_position(v); });
}

Tween DOLocalMove(Transform& transform, const Vector3& endLocalPosition, float duration) {
    return VectorTween(transform, endLocalPosition, duration, ReadLocalPosition, WriteLocalPosition);
}

// The axis number indexes the vector: 0 is x, 1 is y and 2 is z, here and in the scale shortcuts.
Tween DOLocalMoveX(Transform& transform, float endX, float duration) {
    return AxisTween(transform, 0, endX, duration, ReadLocalPosition, WriteLocalPosition);
}

Tween DOLocalMoveY(Transform& transform, float endY, float duration) {
    return AxisTween(transform, 1, endY, duration, ReadLocalPosition, WriteLocalPosition);
}

Tween DOLocalMoveZ(Transform& transform, float endZ, float duration) {
    return AxisTween(transform, 2, endZ, duration, ReadLocalPosition, WriteLocalPosition);
}

Tween DORotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    return RotationTo(transform, ReadRotation, WriteRotation, endEuler, duration, mode);
}

Tween DOLocalRotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    return RotationTo(transform, ReadLocalRotation, WriteLocalRotation, endEuler, duration, mode);
}

// Takes no RotateMode, because the end is already a complete orientation and not a set of angles.
Tween DORotateQuaternion(Transform& transform, const Quaternion& endRotation, float duration) {
    return RotationTo(transform, ReadRotation, WriteRotation, endRotation, duration);
}

Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& endRotation, float duration) {
    return RotationTo(transform, ReadLocalRotation, WriteLocalRotation, endRotation, duration);
}

Tween DOScale(Transform& transform, const Vector3& endScale, float duration) {
    return VectorTween(transform, endScale, duration, ReadLocalScale, WriteLocalScale);
}

Tween DOScale(Transform& transform, float endScale, float duration) {
    return DOScale(transform, Vector3{endScale, endScale, endScale}, duration);
}

Tween DOScaleX(Transform& transform, float endX, float duration) {
    return AxisTween(transform, 0, endX, duration, ReadLocalScale, WriteLocalScale);
}

Tween DOScaleY(Transform& transform, float endY, float duration) {
    return AxisTween(transform, 1, endY, duration, ReadLocalScale, WriteLocalScale);
}

Tween DOScaleZ(Transform& transform, float endZ, float duration) {
    return AxisTween(transform, 2, endZ, duration, ReadLocalScale, WriteLocalScale);
}

Tween DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    // Getter and setter are separate closures, so the rest scale lives in a shared_ptr that both
    // hold. It is filled with the current scale at once and overwritten when the getter runs,
    // which matters if the scale changes during a delay.
    Ref<Transform> ref(transform);
    // The getter runs once, when the tween starts: it records the rest scale.
    auto rest = std::make_shared<Vector3>(transform.localScale());
    // A vibrato of 0 would make every sine 0 and the punch invisible, so at least one swing is
    // kept.
    vibrato = std::max(1, vibrato);
    // An elasticity of 0 holds the scale at rest during negative swings; 1 lets them go as far as
    // positive ones, apart from the fade.
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // The tweened float is the progress itself, from the getter's 0 to the end value 1. Linear
    // ease keeps the swings evenly spaced in time.
    return TweensOf(transform)
        .To(
            [ref, rest] {
                if (ref) *rest = ref->localScale();
                return 0.0f;
            },
            [ref, rest, punch, vibrato, elasticity](float p) {
                // The offset is added to the stored rest scale and not to the current one, so
                // frames do not accumulate. With rest 1, punch 0.2 and offset 0.95, the scale is
                // 1.19.
                if (Transform* t = ref.get()) t->set_localScale(*rest + punch * PunchOffset(p, vibrato, elasticity));
            },
            1.0f, duration)
        .SetEase(Ease::Linear)
        .SetTarget(transform);
}

// Returns how many tweens were matched and killed; with `complete`, each is asked to complete as
// part of the kill.
int DOKill(const Component& target, bool complete) { return TweensOf(target).Kill(target, complete); }

int DOComplete(const Component& target) { return TweensOf(target).Complete(target); }

}  // namespace engine
