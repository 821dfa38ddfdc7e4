#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class CharacterJoint;
class ClipPlayer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// Turns a posed character into a physics ragdoll. While alive every bone body is
// kinematic, so the character holds its animated pose; EnableRagdoll hands the
// bones to the physics world.
class RagdollController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    // The bot hunter aims at it.
    engine::Ref<engine::Transform> chest;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ClipPlayer> soloAnimation;

    // Fills `rigidbodies` with every rigid body below this component (its own object included).
    void Reset();
    // Every body dynamic; the animator and the animation player stop driving the bones.
    void EnableRagdoll();
    // `force` as an impulse on every body.
    void AddForce(const engine::Vector3& force);
    // Makes every listed body kinematic (done on creation; again for bodies listed later).
    void FreezeBodies();

    // Keeps the bones' local poses as they are now as the rest pose (once;
    // later calls keep the first). Poses start from it, and when the ragdoll
    // starts the joints measure their limits from it, whatever pose the body holds.
    void CaptureRestPose();
    bool HasRestPose() const { return _restCaptured; }
    // Puts every bone back to its rest position and rotation (nothing before CaptureRestPose).
    void ApplyRestPose();

protected:
    void Awake() override;

private:
    void ReanchorJointsAtRest();

    struct RestBone {
        engine::Ref<engine::Transform> bone;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    std::vector<RestBone> _restPose;
    // The joints below, found with the rest pose, and room for the bones' poses, so
    // the ragdoll starts without a search or an allocation.
    std::vector<engine::Ref<engine::CharacterJoint>> _joints;
    std::vector<RestBone> _posed;
    bool _restCaptured = false;
};

}  // namespace game
