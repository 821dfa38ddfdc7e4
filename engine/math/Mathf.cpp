#include "engine/math/Mathf.h"

#include <array>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Halves to even without depending on the floating-point rounding mode.
double RoundEven(double x) {
    if (!std::isfinite(x)) return x;
    const double fl = std::floor(x);
    const double frac = x - fl;  // exact for any double
    double r = fl;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(fl, 2.0) != 0.0)) r = fl + 1.0;
    // Keep the sign of the input, so -0.4 rounds to -0 like C#.
    return std::copysign(r, x);
}

constexpr std::array<double, 16> kPow10 = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap approximation of exp(-x), good for the small steps of a frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = clampedTarget + (change + temp) * decay;
    // Never overshoot the real target. (Resting there gives velocity 0, also when
    // deltaTime is 0, where the formula of the phone engine would give 0/0.)
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

float Mathf::Floor(float f) { return std::floor(f); }
float Mathf::Ceil(float f) { return std::ceil(f); }
float Mathf::Round(float f) { return static_cast<float>(RoundEven(f)); }
int Mathf::RoundToInt(float f) { return TruncToInt(RoundEven(f)); }
int Mathf::CeilToInt(float f) { return TruncToInt(std::ceil(static_cast<double>(f))); }
int Mathf::FloorToInt(float f) { return TruncToInt(std::floor(static_cast<double>(f))); }

int Mathf::TruncToInt(double value) {
    if (std::isnan(value)) return 0;
    // Both bounds are exact doubles; anything strictly between them truncates into range.
    if (value >= 2147483648.0) return INT_MAX;
    if (value <= -2147483649.0) return INT_MIN;
    return static_cast<int>(value);
}

double Mathf::RoundHalfEven(double value, int digits) {
    if (digits < 0 || digits > 15) throw std::out_of_range("RoundHalfEven: digits must be in 0..15");
    if (!(std::fabs(value) < 1e16)) return value;
    const double p = kPow10[static_cast<std::size_t>(digits)];
    return RoundEven(value * p) / p;
}

}  // namespace engine
