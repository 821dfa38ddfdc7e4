#pragma once

namespace engine {

// Easing curves. Members and values match the game's EasingType so that
// authored settings convert by value; Unset (0) means "the default ease"
// (OutQuad for tweens, Linear for sequences).
enum class Ease : int {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
    // Use the tween's curve; evaluated here (no curve) it is Linear.
    Custom = 36,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for normalised time t in [0, 1]. `overshootOrAmplitude` is
// the overshoot of the Back eases, the amplitude of the Elastic eases and the
// number of flashes of the Flash eases (cut to a whole number, at least 1).
// `period` belongs to the Elastic eases, as a fraction of the duration;
// 0 picks 0.3 (0.45 for InOutElastic). Unset evaluates as OutQuad.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

}  // namespace engine
