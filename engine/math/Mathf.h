#pragma once

#include <limits>

namespace engine {

// Scalar helpers with the phone engine's exact conventions (float in, float out unless the
// name says Int). Where a rule is surprising the comment says so.
class Mathf {
public:
    Mathf() = delete;

    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), not the float epsilon of C++.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // min wins over max when they are the wrong way round.
    static constexpr float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    // 1 for zero (and -0), -1 for negatives.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where `value` sits between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp along the shorter way round the circle, in degrees.
    static float LerpAngle(float a, float b, float t);
    // Steps at most maxDelta toward target; a negative maxDelta moves away.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // t wrapped into [0, length].
    static float Repeat(float t, float length);
    // t bounced between 0 and length.
    static float PingPong(float t, float length);
    // Hermite ease between from and to with t clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring toward target. `velocity` carries state between calls.
    // Pass Infinity as maxSpeed for no limit.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // Equal within a relative 1e-6, or within a few denormals of zero.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static float Floor(float f);
    static float Ceil(float f);
    // Nearest whole number; halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, -2.5 -> -2.
    static float Round(float f);
    static int RoundToInt(float f);
    static int CeilToInt(float f);
    static int FloorToInt(float f);
    // A C# cast (int)value: drops the fraction toward zero, 2.99 -> 2, -1.7 -> -1. Values out of
    // the int range saturate to its ends and NaN gives 0, as the cast does on the phones' ARM64
    // processors (and on current .NET everywhere); C++'s own cast is undefined there.
    static int TruncToInt(double value);
    // `value` rounded to `digits` decimals (0..15), halves to even, the way C#'s
    // Math.Round(value, digits) does it: scale by 10^digits, round, scale back. The halves are
    // those of the scaled double: 0.125 -> 0.12, but 1.005 * 100 is 100.4999... so 1.005 -> 1.
    // Magnitudes of 1e16 and more come back unchanged. Throws std::out_of_range for other digit
    // counts.
    static double RoundHalfEven(double value, int digits);
};

}  // namespace engine
