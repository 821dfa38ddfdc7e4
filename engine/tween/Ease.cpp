/*
 * Maps normalised time to eased progress with closed formulas and keeps no state between calls.
 * EaseValue clamps the time, widens it to double and hands it to Evaluate, which picks the
 * formula; the Elastic, Back, Bounce and Flash families go on to helpers of their own. Many in-out
 * curves squeeze two curves into half the time and half the height each, so their two pieces have
 * to meet at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoPi = kPi * 2.0;

// Four parabolas of the same steepness. k is 2.75 squared, so the first arc reaches 1 exactly at t
// = 1/2.75. Each later arc is centred by the subtraction and lifted so that it touches 1 at both
// ends: the second has a half width of 0.5/2.75, which gives 0.25 + 0.75. For t = 0.5 the second
// arc yields 0.015625 + 0.75 = 0.765625. Changing one constant alone makes the curve jump.
double OutBounce(double t) {
    constexpr double k = 7.5625;
    if (t < 1.0 / 2.75) return k * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

// The outward bounce flipped in both time and value: t = 0.5 gives 1 - 0.765625 = 0.234375.
double InBounce(double t) { return 1.0 - OutBounce(1.0 - t); }

// Phase shift of the Elastic eases: with an amplitude below 1 the curve
// would not reach 1, so the amplitude is raised to 1.
void ElasticShape(double& amplitude, double period, double& shift) {
    if (amplitude < 1.0) {
        amplitude = 1.0;
        shift = period / 4.0;
    } else {
        // Solves amplitude * sin(shift * 2pi / period) = 1, which makes OutElastic start at 0. An
        // amplitude of exactly 1 gives period / 4, the same as the other branch; a smaller one
        // would be outside the domain of asin.
        shift = period / kTwoPi * std::asin(1.0 / amplitude);
    }
}

double InElastic(double t, double a, double p) {
    // The end points are returned outright because the formula only comes near them: at t = 0 the
    // factor 2^-10 still leaves a small swing.
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    // Zero has to be replaced before the shift is computed, since the sine below divides by p.
    if (p == 0.0) p = 0.3;
    double s;
    ElasticShape(a, p, s);
    t -= 1.0;
    return -(a * std::pow(2.0, 10.0 * t) * std::sin((t - s) * kTwoPi / p));
}

double OutElastic(double t, double a, double p) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    if (p == 0.0) p = 0.3;
    double s;
    ElasticShape(a, p, s);
    return a * std::pow(2.0, -10.0 * t) * std::sin((t - s) * kTwoPi / p) + 1.0;
}

double InOutElastic(double t, double a, double p) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    if (p == 0.0) p = 0.3 * 1.5;
    double s;
    ElasticShape(a, p, s);
    // Time now runs from -1 to 1, growing swings before 0 and fading ones after it. The shift
    // makes the sine term -1 at 0, so both formulas give 0.5 there.
    t = t * 2.0 - 1.0;
    if (t < 0.0) return -0.5 * (a * std::pow(2.0, 10.0 * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.0, -10.0 * t) * std::sin((t - s) * kTwoPi / p) * 0.5 + 1.0;
}

// The cubic is negative until t = s / (s + 1), which is the pull back before the move. With s =
// 1.70158 it dips to about -0.1 near t = 0.42.
double InBack(double t, double s) { return t * t * ((s + 1.0) * t - s); }

double OutBack(double t, double s) {
    const double u = t - 1.0;
    return u * u * ((s + 1.0) * u + s) + 1.0;
}

double InOutBack(double t, double s) {
    // Each half is drawn at half height, which would shrink the overshoot too. Raising 1.70158 to
    // about 2.595 makes the full dip about -0.2, so the halved one stays near -0.1.
    s *= 1.525;
    t *= 2.0;
    if (t < 1.0) return 0.5 * (t * t * ((s + 1.0) * t - s));
    t -= 2.0;
    return 0.5 * (t * t * ((s + 1.0) * t + s) + 2.0);
}

// The Flash eases split time into N slices that alternately rise and fall;
// each rising slice has the given shape, a falling one is a rising one played
// backwards.
double FlashSlices(double t, double overshoot, double (*shape)(double)) {
    const double n = overshoot >= 1.0 ? std::floor(overshoot) : 1.0;
    // Slices count from 1, and a boundary belongs to the slice before it. With n = 3 and t = 0.4,
    // t * n is 1.2, so k = 2 and u = 0.2; that slice falls, giving shape(0.8). At t = 1 an odd n
    // ends on shape(1), an even n back on shape(0).
    double k = std::ceil(t * n);
    if (k < 1.0) k = 1.0;
    if (k > n) k = n;
    double u = t * n - (k - 1.0);
    u = u < 0.0 ? 0.0 : (u > 1.0 ? 1.0 : u);
    const bool rising = std::fmod(k, 2.0) == 1.0;
    return shape(rising ? u : 1.0 - u);
}

double ShapeLinear(double u) { return u; }
double ShapeIn(double u) { return u * u; }
double ShapeOut(double u) { return -u * (u - 2.0); }
double ShapeInOut(double u) { return u < 0.5 ? 2.0 * u * u : -2.0 * u * u + 4.0 * u - 1.0; }

// Expects t within [0, 1]; outside it the Circ cases could take the root of a negative number.
double Evaluate(Ease ease, double t, double s, double p) {
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPi * t) - 1.0);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2.0);
        case Ease::InOutQuad:
            return ShapeInOut(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const double u = t - 1.0;
            return u * u * u + 1.0;
        }
        case Ease::InOutCubic: {
            if (t < 0.5) return 4.0 * t * t * t;
            // u runs from -1 to 0 over the second half: t = 0.75 gives u = -0.5 and 0.5 * -0.125 +
            // 1 = 0.9375.
            const double u = 2.0 * t - 2.0;
            return 0.5 * u * u * u + 1.0;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            // u is never positive here. Its fourth power loses the sign and is subtracted from 1,
            // while the odd powers of OutCubic and OutQuint keep it and are added.
            const double u = t - 1.0;
            return 1.0 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5) return 8.0 * t * t * t * t;
            const double u = 2.0 * t - 2.0;
            return 1.0 - 0.5 * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const double u = t - 1.0;
            return u * u * u * u * u + 1.0;
        }
        case Ease::InOutQuint: {
            if (t < 0.5) return 16.0 * t * t * t * t * t;
            const double u = 2.0 * t - 2.0;
            return 0.5 * u * u * u * u * u + 1.0;
        }
        case Ease::InExpo:
            // Without the special case the curve would start at 2^-10, about 0.001, instead of 0.
            return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
        case Ease::OutExpo:
            return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            if (t <= 0.0) return 0.0;
            if (t >= 1.0) return 1.0;
            if (t < 0.5) return 0.5 * std::pow(2.0, 10.0 * (2.0 * t - 1.0));
            return 0.5 * (2.0 - std::pow(2.0, -10.0 * (2.0 * t - 1.0)));
        case Ease::InCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc: {
            const double u = t - 1.0;
            return std::sqrt(1.0 - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5) return 0.5 * (1.0 - std::sqrt(1.0 - 4.0 * t * t));
            const double u = 2.0 * t - 2.0;
            return 0.5 * (std::sqrt(1.0 - u * u) + 1.0);
        }
        case Ease::InElastic:
            return InElastic(t, s, p);
        case Ease::OutElastic:
            return OutElastic(t, s, p);
        case Ease::InOutElastic:
            return InOutElastic(t, s, p);
        case Ease::InBack:
            return InBack(t, s);
        case Ease::OutBack:
            return OutBack(t, s);
        case Ease::InOutBack:
            return InOutBack(t, s);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a whole bounce at double speed and half height: t = 0.25 gives
            // InBounce(0.5) * 0.5 = 0.1171875.
            if (t < 0.5) return InBounce(t * 2.0) * 0.5;
            return OutBounce(t * 2.0 - 1.0) * 0.5 + 0.5;
        case Ease::Flash:
            return FlashSlices(t, s, ShapeLinear);
        case Ease::InFlash:
            return FlashSlices(t, s, ShapeIn);
        case Ease::OutFlash:
            return FlashSlices(t, s, ShapeOut);
        case Ease::InOutFlash:
            return FlashSlices(t, s, ShapeInOut);
    }
    return t;  // a value outside the enumeration: treat as Linear
}

}  // namespace

// Only the time is clamped. The result may leave [0, 1], as the Back and Elastic curves do on
// purpose.
float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Out-of-range time is clamped: every ease is defined on [0, 1] only.
    const double ct = t < 0.0f ? 0.0 : (t > 1.0f ? 1.0 : static_cast<double>(t));
    return static_cast<float>(Evaluate(ease, ct, overshootOrAmplitude, period));
}

}  // namespace engine
