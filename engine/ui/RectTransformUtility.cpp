/*
 * Forwards the point tests to RectTransform, which maps screen points through the inverse of its
 * local-to-world transform; a world point becomes a screen point by dropping z, with no scaling.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    return rect.ContainsScreenPoint(screenPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& local) {
    return rect.ScreenPointToLocal(screenPoint, local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Vector3& worldPoint) { return {worldPoint.x, worldPoint.y}; }

}  // namespace engine
