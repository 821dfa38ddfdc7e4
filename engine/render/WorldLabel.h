#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Engine;
class Transform;

// Where a floating text over a world point goes on screen: the pixel (origin bottom-left) of the
// point as the camera sees it, or nothing when the point is behind the camera (or on its plane),
// where a label would make no sense.
class WorldLabel {
public:
    WorldLabel() = default;
    explicit WorldLabel(Transform& target, const Vector3& worldOffset = Vector3::zero(),
                        const Vector2& screenOffset = Vector2::zero());

    static std::optional<Vector2> ScreenPosition(const Camera& camera, const Vector3& worldPoint);
    // Through the engine's main camera; nothing without one.
    static std::optional<Vector2> ScreenPosition(Engine& engine, const Vector3& worldPoint);

    // The target's position plus the world offset, projected, plus the screen offset; nothing
    // once the target is gone.
    std::optional<Vector2> ScreenPosition(const Camera& camera) const;

    Transform* target() const { return target_.get(); }
    void set_target(Transform* target) { target_ = Ref<Transform>(target); }
    const Vector3& worldOffset() const { return worldOffset_; }
    void set_worldOffset(const Vector3& offset) { worldOffset_ = offset; }
    const Vector2& screenOffset() const { return screenOffset_; }
    void set_screenOffset(const Vector2& offset) { screenOffset_ = offset; }

private:
    Ref<Transform> target_;
    Vector3 worldOffset_{};
    Vector2 screenOffset_{};
};

}  // namespace engine
