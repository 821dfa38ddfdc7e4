#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform;

// Screen-point helpers for rectangles under screen-space canvases (whose
// world space is the screen, so no camera is involved).
class RectTransformUtility {
public:
    RectTransformUtility() = delete;

    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // The point in the rectangle's own (pivot-relative) space; false when the rectangle is squashed flat.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local);
    // Where a world point of the UI lies on the screen, in pixels.
    static Vector2 WorldToScreenPoint(const Vector3& worldPoint);
};

}  // namespace engine
