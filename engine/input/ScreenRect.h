#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned area of the screen in pixels, origin bottom-left, y up.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // Left and bottom edges belong to the area, right and top ones do not, so
    // two rects that share an edge never both claim a point.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

}  // namespace engine
