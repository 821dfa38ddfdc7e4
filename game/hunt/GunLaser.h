#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

// The bot hunter's laser sight: a line from the muzzle to whatever lies
// toward its aim point.
class GunLaser : public engine::Component {
public:
    // Reach of the laser when nothing is in the way.
    static constexpr float kMaxDistance = 100.0f;

    engine::Ref<engine::Transform> shotPoint;
    engine::Ref<engine::Transform> aimPoint;
    engine::Ref<engine::LineRenderer> laserLine;

    // From the muzzle toward the aim point (zero direction when they coincide).
    engine::Ray GetShotRay() const;

protected:
    void Update() override;
};

}  // namespace game
