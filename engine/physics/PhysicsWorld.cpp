/*
 * Drives the simulation in BulletWorld and checks input before it gets there. Once a frame the
 * Physics hook adds the frame's time to an accumulator and spends it in fixed steps through
 * Simulate, which the game may also call directly. The ray and sphere queries all end in Cast,
 * which validates and normalises the request and then asks the backend for either the nearest hit
 * or a full list. Gravity and step length are kept both here and in the backend, so their setters
 * must update the two together.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The layers reference must be set before the backend, which is built from it; the member order in
// the class ensures that. The default gravity and step length are already initialised when the
// body hands them over.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      layers_(engine.Subsystem<PhysicsLayers>()),
      backend_(std::make_unique<BulletWorld>(engine, layers_)) {
    backend_->SetGravity(gravity_);
    backend_->SetFixedDeltaTime(fixedDeltaTime_);
    // The world lives as long as the engine's subsystems; hooks never run after they go.
    engine.AddFrameHook(FramePhase::Physics, [this] { FrameStep(); });
}

// Defined here because destroying the unique_ptr needs the complete BulletWorld type, which the
// header only declares.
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
    // The lower bound keeps the step above zero, which the loop and the fmod in FrameStep rely on.
    fixedDeltaTime_ = std::max(seconds, 0.0001f);
    backend_->SetFixedDeltaTime(fixedDeltaTime_);
}

void PhysicsWorld::set_maxSubSteps(int steps) { maxSubSteps_ = std::max(1, steps); }

void PhysicsWorld::FrameStep() {
    if (!autoSimulation_) {
        // With no steps draining it, the list of moved transforms would keep growing; this removes
        // duplicates once it gets long.
        backend_->CompactMoved();
        return;
    }
    // Unspent time carries over: with 1/60 s steps, a 0.04 s frame runs two and leaves about
    // 0.0067 s for the next.
    accumulator_ += engine_.time().deltaTime();
    const double step = fixedDeltaTime_;
    int steps = 0;
    // The small slack lets a frame of exactly one step's length run that step.
    while (accumulator_ + 1e-9 >= step && steps < maxSubSteps_) {
        Simulate(fixedDeltaTime_);
        accumulator_ -= step;
        ++steps;
    }
    // Reached with a whole step left only when the step limit stopped the loop. A 0.255 s frame at
    // 1/60 s runs 8 steps, drops seven more and keeps about 0.005 s.
    if (accumulator_ >= step) accumulator_ = std::fmod(accumulator_, step);
    // The slack above can run a step that is a hair short, leaving a tiny negative remainder.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
}

void PhysicsWorld::Simulate(float seconds) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Error("Simulate needs a positive step, got " + std::to_string(seconds));
        return;
    }
    backend_->Step(seconds);
    ++stepCount_;
}

void PhysicsWorld::SyncTransforms() { backend_->Sync(); }

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

// Callers pass exactly one of `closest` and `all`, and that choice selects the kind of query.
bool PhysicsWorld::Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int layerMask,
                        QueryTriggerInteraction triggers, RaycastHit* closest, std::vector<RaycastHit>* all) {
    // The negated test rejects NaN and negative distances but lets infinity through; the backend
    // later cuts the cast to the bounds of the world.
    if (!(maxDistance >= 0.0f) || std::isnan(radius) || !Finite(origin) || !Finite(direction)) return false;
    const float length = direction.magnitude();
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    BulletWorld::Cast cast;
    cast.origin = origin;
    // A unit direction makes maxDistance and the reported distance world units: direction (0, 0,
    // 5) with maxDistance 10 reaches 10 units, not 50.
    cast.direction = direction / length;
    cast.radius = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    cast.maxDistance = maxDistance;
    // Unsigned, so the backend's right shift by layer brings in zeros; kAllLayers (-1) becomes 32
    // set bits.
    cast.layerMask = static_cast<std::uint32_t>(layerMask);
    cast.hitTriggers = HitsTriggers(triggers);
    if (closest) return backend_->CastClosest(cast, *closest);
    *all = backend_->CastAll(cast);
    return !all->empty();
}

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
// Not const, unlike the counts above: the backend syncs first, which may build or drop
// constraints.
int PhysicsWorld::activeJointCount() { return backend_->constraintCount(); }

}  // namespace engine
