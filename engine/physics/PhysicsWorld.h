#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BulletWorld;
class CharacterJoint;
class Collider;
class Engine;
class PhysicsLayers;
class Rigidbody;

// The physics scene of one engine: colliders, bodies and joints, stepped at a fixed rate from
// the engine's Physics frame phase (before Update) on the game's scaled time, so a time scale of
// 0 freezes it. Transforms that moved are pushed to the simulation before every step and query.
//
// Queries take a direction that need not be unit length; a zero direction finds nothing, as does
// a negative or NaN distance. A ray that starts inside a collider, and a sphere that starts
// overlapping one, ignore that collider (they still find the ones beyond). Triggers are skipped
// unless asked for, and the layer mask is read against each collider's layer at query time.
class PhysicsWorld final : public EngineSubsystem {
public:
    static constexpr int kIgnoreRaycastLayer = 1 << 2;
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr int kAllLayers = ~0;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsLayers& layers() { return layers_; }

    Vector3 gravity() const { return gravity_; }
    void set_gravity(const Vector3& g);
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // At least 0.0001 s.
    void set_fixedDeltaTime(float seconds);
    // Fixed steps allowed in one frame; time beyond them is dropped so a slow frame cannot snowball.
    int maxSubSteps() const { return maxSubSteps_; }
    void set_maxSubSteps(int steps);
    // When off the frame phase does nothing and the game calls Simulate itself.
    bool autoSimulation() const { return autoSimulation_; }
    void set_autoSimulation(bool on) { autoSimulation_ = on; }
    // What QueryTriggerInteraction::UseGlobal means.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void set_queriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    // One step of `seconds` now: push moved transforms, simulate, write dynamic poses back.
    void Simulate(float seconds);
    // Pushes moved transforms now (queries and steps do it on their own).
    void SyncTransforms();
    // Fixed steps run so far.
    long long stepCount() const { return stepCount_; }

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 int layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 int layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sorted by distance, nearest first; each collider at most once.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                       int layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere of `radius` from `origin`; a radius of 0 or less is a ray cast.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                    int layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                          float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                                          int layerMask = kDefaultRaycastLayers,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // What is in the world now, for tools and tests.
    int colliderCount() const;
    int bodyCount() const;
    int jointCount() const;
    // Joints whose two bodies are both present, so they actually hold.
    int activeJointCount();

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;

    // Colliders, bodies and joints register with the simulation itself.
    BulletWorld& backend() { return *backend_; }

    void FrameStep();
    bool HitsTriggers(QueryTriggerInteraction q) const;
    bool Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int layerMask,
              QueryTriggerInteraction triggers, RaycastHit* closest, std::vector<RaycastHit>* all);

    Engine& engine_;
    PhysicsLayers& layers_;
    std::unique_ptr<BulletWorld> backend_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    float fixedDeltaTime_ = 1.0f / 60.0f;
    int maxSubSteps_ = 8;
    bool autoSimulation_ = true;
    bool queriesHitTriggers_ = false;
    double accumulator_ = 0.0;
    long long stepCount_ = 0;
};

}  // namespace engine
