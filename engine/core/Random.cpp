/*
 * Draws integers, floats and vectors from one generator, so a seed and the order of calls decide
 * the results.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

int Random::Range(int min, int max) {
    if (min >= max) return min;
    // Widened to 64 bits because max - min can overflow an int. For Range(2, 5) the span is 3 and
    // the draw is 0 to 2, giving 2 to 4.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    std::uniform_int_distribution<std::uint64_t> d(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(d(gen_)));
}

float Random::value() {
    // 24 bits of the generator spread over [0, 1] so that both ends are hit.
    const std::uint32_t bits = gen_() >> 8;
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float t = value();
    return min + (max - min) * t;
}

Vector3 Random::onUnitSphere() {
    std::normal_distribution<float> n(0.0f, 1.0f);
    for (;;) {
        const Vector3 v{n(gen_), n(gen_), n(gen_)};
        const float m = v.magnitude();
        // Near-zero vectors are drawn again, as their direction would be unreliable.
        if (m > 1e-6f) return v / m;
    }
}

Vector3 Random::insideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root keeps points evenly spread: a
    // draw of 0.125 gives radius 0.5.
    const float r = std::cbrt(value());
    return onUnitSphere() * r;
}

}  // namespace engine
