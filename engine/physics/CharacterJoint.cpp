/*
 * Holds the settings of a limited ball joint and passes changes on to the physics world while the
 * joint is registered. OnEnable registers it and keeps the id; from then on setters store their
 * value and report it through Changed, asking for a re-anchor when the body, anchor or an axis is
 * set.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace engine {

namespace {

float ClampTwist(float degrees) { return std::clamp(degrees, -180.0f, 180.0f); }
// Out-of-range values are pulled in: -5 becomes 0 and 120 becomes 89.
float ClampSwing(float degrees) { return std::clamp(degrees, 0.0f, 89.0f); }

}  // namespace

CharacterJoint::~CharacterJoint() { Leave(); }

void CharacterJoint::set_connectedBody(Rigidbody* body) {
    connectedBody_ = Ref<Rigidbody>(body);
    Changed(true);
}

void CharacterJoint::set_anchor(const Vector3& a) {
    anchor_ = a;
    Changed(true);
}

void CharacterJoint::set_axis(const Vector3& a) {
    axis_ = a;
    Changed(true);
}

void CharacterJoint::set_swingAxis(const Vector3& a) {
    swingAxis_ = a;
    Changed(true);
}

void CharacterJoint::set_lowTwistLimit(float degrees) {
    lowTwistLimit_ = ClampTwist(degrees);
    Changed(false);
}

void CharacterJoint::set_highTwistLimit(float degrees) {
    highTwistLimit_ = ClampTwist(degrees);
    Changed(false);
}

void CharacterJoint::set_swing1Limit(float degrees) {
    swing1Limit_ = ClampSwing(degrees);
    Changed(false);
}

void CharacterJoint::set_swing2Limit(float degrees) {
    swing2Limit_ = ClampSwing(degrees);
    Changed(false);
}

void CharacterJoint::set_enableCollision(bool on) {
    enableCollision_ = on;
    Changed(false);
}

void CharacterJoint::OnEnable() {
    world_ = &engine().Subsystem<PhysicsWorld>().backend();
    id_ = world_->AddJoint(*this);
}

void CharacterJoint::OnDisable() { Leave(); }

// While world_ is null a setter only stores its value; AddJoint later receives the whole
// component.
void CharacterJoint::Changed(bool reanchor) {
    if (world_) world_->JointChanged(id_, reanchor);
}

// Clearing world_ makes a repeat call, such as the destructor's after OnDisable, do nothing.
void CharacterJoint::Leave() {
    if (!world_) return;
    world_->RemoveJoint(id_);
    world_ = nullptr;
    id_ = {};
}

}  // namespace engine
