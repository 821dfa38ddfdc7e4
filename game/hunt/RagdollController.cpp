/*
 * Keeps a character's bodies kinematic while it is animated and hands them to physics on
 * EnableRagdoll. CaptureRestPose stores one local pose per listed body; EnableRagdoll later uses
 * these poses to set the joints' frames before it frees the bodies. The methods share
 * `rigidbodies`, which has to be filled before the capture, because the capture runs only once.
 */
#include "game/hunt/RagdollController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void RagdollController::Awake() { FreezeBodies(); }

void RagdollController::Reset() {
    rigidbodies.clear();
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        rigidbodies.emplace_back(body);
}

void RagdollController::FreezeBodies() { engine::Rigidbody::SetKinematic(rigidbodies, true); }

void RagdollController::CaptureRestPose() {
    if (_restCaptured) return;
    _restCaptured = true;
    // Empty entries are skipped, so indices in _restPose need not match those in `rigidbodies`.
    for (const auto& body : rigidbodies)
        if (body)
            _restPose.push_back(
                {&body->transform(), body->transform().localPosition(), body->transform().localRotation()});
    for (engine::CharacterJoint* joint : gameObject().GetComponentsInChildren<engine::CharacterJoint>(true))
        _joints.emplace_back(joint);
    _posed.reserve(_restPose.size());
}

void RagdollController::ApplyRestPose() {
    for (const RestBone& rest : _restPose)
        if (rest.bone) {
            rest.bone->set_localPosition(rest.position);
            rest.bone->set_localRotation(rest.rotation);
        }
}

// Moves the bones to rest, rebinds the joints there and puts the bones back within one call.
// Without a captured rest pose the joints keep the frames they have.
void RagdollController::ReanchorJointsAtRest() {
    if (!_restCaptured) return;
    _posed.clear();
    for (const RestBone& rest : _restPose)
        if (rest.bone) _posed.push_back({rest.bone, rest.bone->localPosition(), rest.bone->localRotation()});
    ApplyRestPose();
    // Setting the body again takes the joint's frames from the poses of this moment.
    for (const auto& ref : _joints)
        if (engine::CharacterJoint* joint = ref.get())
            if (engine::Rigidbody* connected = joint->connectedBody()) joint->set_connectedBody(connected);
    // These are local poses, so restoring a parent after its child gives the same result.
    for (const RestBone& pose : _posed)
        if (pose.bone) {
            pose.bone->set_localPosition(pose.position);
            pose.bone->set_localRotation(pose.rotation);
        }
}

void RagdollController::EnableRagdoll() {
    // The pose drivers first: otherwise they would write the pose over the falling bones.
    if (animator) animator->set_enabled(false);
    if (soloAnimation) soloAnimation->set_enabled(false);
    // Limits are human-like from the rest pose, not from a crouch or a lying pose.
    ReanchorJointsAtRest();
    // Last, so that no body is dynamic while the bones are being moved to rest and back.
    engine::Rigidbody::SetKinematic(rigidbodies, false);
}

void RagdollController::AddForce(const engine::Vector3& force) {
    // Each body gets the full impulse, not a share: with 10 bodies the character receives 10 times
    // `force` in total.
    for (const auto& body : rigidbodies)
        if (body) body->AddForce(force, engine::ForceMode::Impulse);
}

}  // namespace game
