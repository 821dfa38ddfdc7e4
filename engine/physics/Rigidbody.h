#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsId.h"

namespace engine {

class BulletWorld;

// A simulated body made of the colliders on its object and below it (down to the next body).
// A dynamic body writes its pose to its transform after every physics step; a kinematic body
// follows its transform and pushes others out of the way. Velocities are in world space,
// angular ones in radians per second. Switching the component off takes the body out of the
// world, and its colliders turn static until it is back.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // At least 1e-7 kg.
    void set_mass(float kg);
    // Linear drag: the velocity shrinks by 1 / (1 + drag * dt) each step.
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool use);
    // Switching takes effect at once: a body that becomes dynamic starts from its transform's
    // current pose at rest, and one that becomes kinematic stops.
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool kinematic);
    // Switches every listed body (absent ones skipped), in list order, with one update of
    // the physics world for all of them: a ragdoll going limp at once.
    static void SetKinematic(const std::vector<Ref<Rigidbody>>& bodies, bool kinematic);
    // Spin is capped at this many radians per second.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void set_maxAngularVelocity(float radiansPerSecond);

    Vector3 velocity() const;
    void set_velocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void set_angularVelocity(const Vector3& w);
    // The centre of mass in world space (the body's position when it has no colliders).
    Vector3 worldCenterOfMass() const;

    // Forces wake the body; kinematic bodies ignore them. Force and Acceleration act during
    // the next physics step; Impulse and VelocityChange change the velocity at once.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // At a world point, which also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `position` that fades linearly to nothing at `radius` (0 = no fading),
    // aimed as if the explosion sat `upwardsModifier` below its position. Acts at the centre of mass.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // World-space torque.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Stops the body and lets it rest until something touches or pushes it. Kinematic bodies
    // never sleep.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Leave();
    void SettingsChanged();

    BulletWorld* world_ = nullptr;  // set while registered; the world outlives every component
    BodyId id_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float maxAngularVelocity_ = 7.0f;
};

}  // namespace engine
