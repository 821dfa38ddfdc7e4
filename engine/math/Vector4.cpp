/*
 * Moves toward target by at most maxDelta, landing exactly on it when in reach and never dividing
 * by a zero distance.
 */
#include "engine/math/Vector4.h"

namespace engine {

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDelta) {
    const Vector4 d = target - current;
    const float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

}  // namespace engine
