/*
 * Turns the time elapsed in a camera blend into the incoming camera's weight, with most styles
 * sharing one Hermite curve that differs only in its end slopes.
 */
#include "engine/render/CameraBlendDefinition.h"

#include <algorithm>

namespace engine {
namespace {

// Hermite curve from (0, 0) to (1, 1) with slopes m0 at the start and m1 at the end.
float Hermite01(float u, float m0, float m1) {
    const float u2 = u * u, u3 = u2 * u;
    // With slopes 0 and 2 the cubic terms cancel and leave u^2; slopes 2 and 0 leave 2u - u^2.
    return (u3 - 2.0f * u2 + u) * m0 + (-2.0f * u3 + 3.0f * u2) + (u3 - u2) * m1;
}

}  // namespace

float CameraBlendDefinition::Weight(float elapsed) const {
    if (IsCut()) return 1.0f;
    // IsCut has already returned for a time of zero or less, so the divisor is positive.
    const float u = std::clamp(elapsed / time, 0.0f, 1.0f);
    switch (style) {
        case Style::Cut:
            return 1.0f;
        case Style::EaseInOut:
            return Hermite01(u, 0.0f, 0.0f);
        case Style::EaseIn:
            return Hermite01(u, 0.0f, 1.0f);
        case Style::EaseOut:
            return Hermite01(u, 1.0f, 0.0f);
        case Style::HardIn:
            return Hermite01(u, 0.0f, 2.0f);
        case Style::HardOut:
            return Hermite01(u, 2.0f, 0.0f);
        case Style::Linear:
            return u;
        case Style::Custom:
            return EaseValue(customEase, u);
    }
    return u;
}

}  // namespace engine
