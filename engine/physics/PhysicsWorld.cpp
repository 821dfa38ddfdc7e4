/*
 * Drives the simulation and answers spatial queries on top of a BulletWorld backend. Each frame,
 * the hook added in the constructor puts the frame time into an accumulator and spends it in whole
 * fixed steps through Simulate. Ray and sphere queries all end in Cast, which checks and
 * normalises the input before the backend sees it. Colliders, bodies and joints register through
 * thin forwarders that return the backend's ids, and those ids are needed for later calls about
 * them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace engine {

namespace {

// One NaN or infinity in the solver can spread to other values, so vectors are tested with this
// before they reach the backend.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The backend is built from layers_, so layers_ must be declared before backend_ in the class:
// members are initialised in declaration order.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      layers_(engine.Subsystem<PhysicsLayers>()),
      backend_(std::make_unique<BulletWorld>(engine, layers_)) {
    // Gives the backend this object's starting values, so both sides agree before the first step.
    backend_->SetGravity(gravity_);
    backend_->SetFixedDeltaTime(fixedDeltaTime_);
    // The world lives as long as the engine's subsystems; hooks never run after they go.
    engine.AddFrameHook(FramePhase::Physics, [this] { FrameStep(); });
}

// Defined here, where BulletWorld is a complete type, because the unique_ptr needs that to delete
// it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::set_gravity(const Vector3& g) {
    if (!Finite(g)) {
        Log::Error("gravity must be finite");
        return;
    }
    gravity_ = g;
    backend_->SetGravity(g);
}

void PhysicsWorld::set_fixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    // A step of 0 would be refused by Simulate and make std::fmod return NaN in FrameStep, hence
    // the floor of 0.0001 s.
    fixedDeltaTime_ = std::max(seconds, 0.0001f);
    backend_->SetFixedDeltaTime(fixedDeltaTime_);
}

// With 0 allowed, FrameStep would never advance the simulation.
void PhysicsWorld::set_maxSubSteps(int steps) { maxSubSteps_ = std::max(1, steps); }

void PhysicsWorld::FrameStep() {
    // Frame time is not collected while this is off, so switching it back on does not replay the
    // pause.
    if (!autoSimulation_) return;
    // With a 0.02 s step and an empty accumulator, a 0.05 s frame runs two steps, if maxSubSteps_
    // permits, and leaves about 0.01 s for the next frame.
    accumulator_ += engine_.time().deltaTime();
    const double step = fixedDeltaTime_;
    int steps = 0;
    // The small slack lets a frame of exactly one step's length run that step.
    while (accumulator_ + 1e-9 >= step && steps < maxSubSteps_) {
        Simulate(fixedDeltaTime_);
        accumulator_ -= step;
        ++steps;
    }
    // Still a full step or more here means maxSubSteps_ ended the loop. The whole steps are
    // dropped and the remainder kept, so slow frames build no backlog: with a 0.02 s step, 0.07 s
    // becomes about 0.01 s.
    if (accumulator_ >= step) accumulator_ = std::fmod(accumulator_, step);
    // The slack can run a step slightly early and leave a tiny negative remainder.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
}

void PhysicsWorld::Simulate(float seconds) {
    // The negated comparison refuses NaN as well as zero and negative steps.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Error("Simulate needs a positive step, got " + std::to_string(seconds));
        return;
    }
    backend_->Step(seconds);
    ++stepCount_;
}

void PhysicsWorld::SyncTransforms() { backend_->Sync(); }

// The world's own setting counts only for UseGlobal; any other value decides by itself.
bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

// Callers pass either closest or all. When closest is null, all must be valid, because it is
// written without a check.
bool PhysicsWorld::Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                        int layerMask, QueryTriggerInteraction triggers, RaycastHit* closest,
                        std::vector<RaycastHit>* all) {
    // The negated comparison refuses a NaN distance along with negative ones, while an infinite
    // maxDistance passes.
    if (!(maxDistance >= 0.0f) || std::isnan(radius) || !Finite(origin) || !Finite(direction)) return false;
    const float length = direction.magnitude();
    // A zero direction cannot be normalised, and finite components can still overflow when
    // squared: 1e20f squared exceeds the float range.
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    BulletWorld::Cast cast;
    cast.origin = origin;
    cast.direction = direction / length;
    // Negative and infinite radii become 0, which turns the sphere cast into a ray; NaN has
    // already been refused.
    cast.radius = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    cast.maxDistance = maxDistance;
    // The conversion keeps the bit pattern, so a mask of -1 selects all 32 layers.
    cast.layerMask = static_cast<std::uint32_t>(layerMask);
    cast.hitTriggers = HitsTriggers(triggers);
    if (closest) return backend_->CastClosest(cast, *closest);
    *all = backend_->CastAll(cast);
    return !all->empty();
}

// A ray is a cast of radius 0, so rays and spheres share the same checks.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    return Cast(origin, 0.0f, direction, maxDistance, layerMask, triggers, &hit, nullptr);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    return Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Cast(origin, 0.0f, direction, maxDistance, layerMask, triggers, nullptr, &hits);
    return hits;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Cast(origin, radius, direction, maxDistance, layerMask, triggers, &hit, nullptr);
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin(), radius, ray.direction(), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, int layerMask,
                                                    QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Cast(origin, radius, direction, maxDistance, layerMask, triggers, nullptr, &hits);
    return hits;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                                    QueryTriggerInteraction triggers) {
    return SphereCastAll(ray.origin(), radius, ray.direction(), maxDistance, layerMask, triggers);
}

int PhysicsWorld::colliderCount() const { return backend_->colliderCount(); }
int PhysicsWorld::bodyCount() const { return backend_->bodyCount(); }
int PhysicsWorld::jointCount() const { return backend_->jointCount(); }
int PhysicsWorld::activeJointCount() { return backend_->constraintCount(); }

std::uint32_t PhysicsWorld::AddCollider(Collider& collider) { return backend_->AddCollider(collider); }
void PhysicsWorld::RemoveCollider(std::uint32_t id) { backend_->RemoveCollider(id); }
// The id is unused: the backend learns that some collider changed, not which one.
void PhysicsWorld::ColliderChanged(std::uint32_t) { backend_->ColliderChanged(); }
Rigidbody* PhysicsWorld::AttachedBody(std::uint32_t colliderId) { return backend_->AttachedBody(colliderId); }

std::uint32_t PhysicsWorld::AddBody(Rigidbody& body) { return backend_->AddBody(body); }
void PhysicsWorld::RemoveBody(std::uint32_t id) { backend_->RemoveBody(id); }
void PhysicsWorld::BodyMassChanged(std::uint32_t id) { backend_->BodyMassChanged(id); }
void PhysicsWorld::BodySettingsChanged(std::uint32_t id) { backend_->BodySettingsChanged(id); }
Vector3 PhysicsWorld::BodyVelocity(std::uint32_t id) { return backend_->Velocity(id); }
void PhysicsWorld::SetBodyVelocity(std::uint32_t id, const Vector3& v) {
    // A non-finite value is dropped without a log entry and the body keeps its velocity.
    if (Finite(v)) backend_->SetVelocity(id, v);
}
Vector3 PhysicsWorld::BodyAngularVelocity(std::uint32_t id) { return backend_->AngularVelocity(id); }
void PhysicsWorld::SetBodyAngularVelocity(std::uint32_t id, const Vector3& w) {
    if (Finite(w)) backend_->SetAngularVelocity(id, w);
}
Vector3 PhysicsWorld::BodyCenterOfMass(std::uint32_t id) { return backend_->CenterOfMass(id); }
void PhysicsWorld::AddBodyForce(std::uint32_t id, const Vector3& force, const Vector3* atPosition, ForceMode mode) {
    // A bad component in either vector drops the whole force; a null atPosition is valid and skips
    // its test.
    if (!Finite(force) || (atPosition && !Finite(*atPosition))) return;
    backend_->AddForce(id, force, atPosition, mode);
}
void PhysicsWorld::AddBodyTorque(std::uint32_t id, const Vector3& torque, ForceMode mode) {
    if (Finite(torque)) backend_->AddTorque(id, torque, mode);
}
void PhysicsWorld::SleepBody(std::uint32_t id) { backend_->Sleep(id); }
void PhysicsWorld::WakeBody(std::uint32_t id) { backend_->WakeUp(id); }
bool PhysicsWorld::BodySleeping(std::uint32_t id) { return backend_->IsSleeping(id); }

std::uint32_t PhysicsWorld::AddJoint(CharacterJoint& joint) { return backend_->AddJoint(joint); }
void PhysicsWorld::RemoveJoint(std::uint32_t id) { backend_->RemoveJoint(id); }
void PhysicsWorld::JointChanged(std::uint32_t id, bool reanchor) { backend_->JointChanged(id, reanchor); }

}  // namespace engine
