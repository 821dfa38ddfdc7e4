#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

// The easing set of the panel and button animations is the tween library's:
// same members, same values (Custom means "use the matching curve field").
using EasingType = engine::Ease;

// Eases `tween` by `type`, or by `curve` when the type is Custom.
inline engine::Tween& ApplyEasing(engine::Tween& tween, EasingType type, const engine::AnimationCurve& curve) {
    if (type == EasingType::Custom) return tween.SetEase(curve);
    return tween.SetEase(type);
}

// The curve fields' default: ease in and out from (0, 0) to (1, 1).
inline engine::AnimationCurve DefaultEasingCurve() { return engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f); }

}  // namespace game
