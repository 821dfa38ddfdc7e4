/*
 * Holds a body's settings and passes commands to the BulletWorld it is registered with. OnEnable
 * registers it and Leave takes it out; in between, world_ is set and id_ names its record. Mass,
 * drag and the flags live here and survive being disabled, whereas velocity and sleep state live
 * in the world's record and start afresh on the next registration. Without a world, velocities
 * read as zero, and forces and velocity changes are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Harmless after OnDisable, since Leave does nothing once world_ is null.
Rigidbody::~Rigidbody() { Leave(); }

void Rigidbody::set_mass(float kg) {
    const float m = std::isfinite(kg) ? std::max(kg, 1e-7f) : 1.0f;
    // An unchanged mass returns early because a change makes the next sync rebuild the whole body.
    if (m == mass_) return;
    mass_ = m;
    if (world_) world_->BodyMassChanged(id_);
}

void Rigidbody::set_drag(float drag) {
    // The argument order matters: std::max returns its first argument when the second is NaN, so
    // NaN becomes 0.
    drag_ = std::max(0.0f, drag);
    SettingsChanged();
}

void Rigidbody::set_angularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    SettingsChanged();
}

void Rigidbody::set_useGravity(bool use) {
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::set_isKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SetKinematic(const std::vector<Ref<Rigidbody>>& bodies, bool kinematic) {
    BulletWorld* world = nullptr;
    for (const auto& ref : bodies)
        if (const Rigidbody* body = ref.get(); body && body->world_) {
            world = body->world_;
            break;
        }
    // Inside the batch only the first changed body syncs the transforms. Each Begin needs its End,
    // or later changes would go on skipping that sync.
    if (world) world->BeginSettingsBatch();
    for (const auto& ref : bodies)
        if (Rigidbody* body = ref.get()) body->set_isKinematic(kinematic);
    if (world) world->EndSettingsBatch();
}

void Rigidbody::set_maxAngularVelocity(float radiansPerSecond) {
    // The world is not told, because it reads this cap after every step.
    maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
}

Vector3 Rigidbody::velocity() const { return world_ ? world_->Velocity(id_) : Vector3::zero(); }
void Rigidbody::set_velocity(const Vector3& v) {
    if (world_ && Finite(v)) world_->SetVelocity(id_, v);
}
Vector3 Rigidbody::angularVelocity() const { return world_ ? world_->AngularVelocity(id_) : Vector3::zero(); }
void Rigidbody::set_angularVelocity(const Vector3& w) {
    if (world_ && Finite(w)) world_->SetAngularVelocity(id_, w);
}
Vector3 Rigidbody::worldCenterOfMass() const { return world_ ? world_->CenterOfMass(id_) : transform().position(); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (world_ && Finite(force)) world_->AddForce(id_, force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (world_ && Finite(force) && Finite(position)) world_->AddForce(id_, force, &position, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!world_) return;
    const Vector3 centre = worldCenterOfMass();
    // Only the aim uses the lowered source; the fading below is measured from the real position.
    // With force 100 and radius 10, a body 4 away gets 100 * (1 - 0.4) = 60.
    const Vector3 source = position - Vector3::up() * upwardsModifier;
    const Vector3 away = centre - source;
    const float distance = Vector3::Distance(centre, position);
    if (radius > 0.0f && distance >= radius) return;
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // A body sitting right on the source has no direction away from it, so it is pushed up.
    const Vector3 dir = away.sqrMagnitude() > 1e-12f ? away.normalized() : Vector3::up();
    const Vector3 push = dir * (force * falloff);
    if (Finite(push)) world_->AddForce(id_, push, nullptr, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (world_ && Finite(torque)) world_->AddTorque(id_, torque, mode);
}

void Rigidbody::Sleep() {
    if (world_) world_->Sleep(id_);
}
void Rigidbody::WakeUp() {
    if (world_) world_->WakeUp(id_);
}
bool Rigidbody::IsSleeping() const { return world_ && world_->IsSleeping(id_); }

void Rigidbody::OnEnable() {
    world_ = &engine().Subsystem<PhysicsWorld>().backend();
    id_ = world_->AddBody(*this);
    // AddBody returns an empty id when the object already has a body. Clearing world_ then makes
    // this component act as unregistered.
    if (!id_) world_ = nullptr;
}

void Rigidbody::OnDisable() { Leave(); }

void Rigidbody::SettingsChanged() {
    if (world_) world_->BodySettingsChanged(id_);
}

void Rigidbody::Leave() {
    if (!world_) return;
    world_->RemoveBody(id_);
    world_ = nullptr;
    id_ = {};
}

}  // namespace engine
