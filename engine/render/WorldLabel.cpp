/*
 * Turns a world point into a pixel for a label by projecting it through a camera. The overloads
 * for the main camera and for the label's own target both end in the one taking a camera and a
 * point.
 */
#include "engine/render/WorldLabel.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

WorldLabel::WorldLabel(Transform& target, const Vector3& worldOffset, const Vector2& screenOffset)
    : target_(target), worldOffset_(worldOffset), screenOffset_(screenOffset) {}

std::optional<Vector2> WorldLabel::ScreenPosition(const Camera& camera, const Vector3& worldPoint) {
    const Vector3 s = camera.WorldToScreenPoint(worldPoint);
    if (s.z <= 0.0f) return std::nullopt;
    return Vector2(s.x, s.y);
}

std::optional<Vector2> WorldLabel::ScreenPosition(Engine& engine, const Vector3& worldPoint) {
    const Camera* cam = Camera::main(engine);
    if (!cam) return std::nullopt;
    return ScreenPosition(*cam, worldPoint);
}

std::optional<Vector2> WorldLabel::ScreenPosition(const Camera& camera) const {
    const Transform* t = target_.get();
    if (!t) return std::nullopt;
    // worldOffset_ moves the point before projection, so it follows the view; screenOffset_ is
    // added to the finished pixel.
    auto p = ScreenPosition(camera, t->position() + worldOffset_);
    if (!p) return std::nullopt;
    return *p + screenOffset_;
}

}  // namespace engine
