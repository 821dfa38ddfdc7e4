/*
 * Works out the laser's ray from muzzle to aim point and redraws its line each frame, up to the
 * first thing hit. Both uses share Direction, so ray and line agree.
 */
#include "game/hunt/GunLaser.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"

namespace game {

namespace {

// Closer than this the two points give no direction.
constexpr float kMinLength = 0.00001f;

// Returns the zero vector for points that nearly coincide, which avoids dividing by a length near
// zero.
engine::Vector3 Direction(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 d = to - from;
    return d.magnitude() > kMinLength ? d.normalized() : engine::Vector3::zero();
}

}  // namespace

engine::Ray GunLaser::GetShotRay() const {
    if (!shotPoint || !aimPoint) return engine::Ray(engine::Vector3::zero(), engine::Vector3::zero());
    const engine::Vector3 from = shotPoint->position();
    return engine::Ray(from, Direction(from, aimPoint->position()));
}

void GunLaser::Update() {
    // With a reference missing the line keeps its last positions.
    if (!shotPoint || !aimPoint || !laserLine) return;
    const engine::Vector3 from = shotPoint->position();
    const engine::Vector3 d = Direction(from, aimPoint->position());
    engine::RaycastHit hit;
    // Without a hit the line ends 100 units out; a zero direction then puts both ends at the
    // muzzle.
    const engine::Vector3 end =
        engine::Physics::Raycast(engine(), from, d, hit, kMaxDistance) ? hit.point : from + d * kMaxDistance;
    laserLine->SetPositions(std::vector<engine::Vector3>{from, end});
}

}  // namespace game
