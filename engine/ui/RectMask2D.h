#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// Clips everything below its object to its rectangle (a scroll view's
// viewport): drawing is scissored there and presses outside it do not reach
// the clipped graphics. Nested masks clip to the common part.
class RectMask2D final : public Component {
public:
    RectMask2D() = default;
    // The clip area in screen pixels (the bounds of the rectangle).
    Rect screenRect() const;
};

}  // namespace engine
