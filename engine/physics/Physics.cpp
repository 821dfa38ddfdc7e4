/*
 * Forwards physics calls to the engine they are given: each one looks up a subsystem on that
 * engine and passes its arguments on unchanged, so no state is kept here. Casts and transform
 * syncing go to PhysicsWorld, and the layer-pair switches go to PhysicsLayers. Those switches
 * affect only which bodies collide in the simulation; a cast filters by its own layerMask instead.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

PhysicsWorld& Physics::World(Engine& engine) { return engine.Subsystem<PhysicsWorld>(); }
PhysicsLayers& Physics::Layers(Engine& engine) { return engine.Subsystem<PhysicsLayers>(); }

// `hit` is written only when the result is true; a miss or a rejected input leaves the caller's
// value as it was.
bool Physics::Raycast(Engine& engine, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return World(engine).Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return World(engine).Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Engine& engine, const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return World(engine).RaycastAll(ray, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Engine& engine, const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return World(engine).SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Engine& engine, const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    return World(engine).SphereCast(ray, radius, hit, maxDistance, layerMask, triggers);
}

// Takes hold at the next step, when BulletWorld sees the raised matrix version and forms its pairs
// again.
void Physics::IgnoreLayerCollision(Engine& engine, int layerA, int layerB, bool ignore) {
    Layers(engine).IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(Engine& engine, int layerA, int layerB) {
    return Layers(engine).GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::SyncTransforms(Engine& engine) { World(engine).SyncTransforms(); }

}  // namespace engine
