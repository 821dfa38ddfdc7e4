#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Where a pointer event came from. Touch fingers carry the platform's finger id.
enum class PointerSource { Mouse, Touch };

// One press, move or release of the primary pointer, in screen pixels
// (origin bottom-left, y up).
struct PointerEvent {
    Vector2 position;
    // Where the current press began (equal to `position` on the press itself).
    Vector2 pressPosition;
    // Movement since the previous event of this pointer; zero on a press.
    Vector2 delta;
    PointerSource source = PointerSource::Mouse;
    long long fingerId = 0;
};

}  // namespace engine
