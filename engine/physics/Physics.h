/*
 * Static entry points that take the engine as their first argument, so the caller chooses whose
 * physics is used. Omitted query arguments mean unlimited distance, the default raycast layers and
 * the world's own trigger setting. Single-hit queries return a bool and report through hit, while
 * RaycastAll returns its hits in a vector.
 */
#pragma once

#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Forward declarations are enough, since both types appear here only as references.
class Engine;
class PhysicsLayers;

// The game's way into the physics of an engine: the same queries as PhysicsWorld, found
// through the engine.
class Physics {
public:
    // No instance can be made; the class only groups static functions.
    Physics() = delete;

    // Aliases of PhysicsWorld's constants, so the two interfaces cannot drift apart.
    static constexpr int IgnoreRaycastLayer = PhysicsWorld::kIgnoreRaycastLayer;
    static constexpr int DefaultRaycastLayers = PhysicsWorld::kDefaultRaycastLayers;
    static constexpr int AllLayers = PhysicsWorld::kAllLayers;

    static PhysicsWorld& World(Engine& engine);
    static PhysicsLayers& Layers(Engine& engine);

    // Read hit only after a true result: refused input returns before anything is written to it.
    static bool Raycast(Engine& engine, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(Engine& engine, const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(Engine& engine, const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(Engine& engine, const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Leaving ignore at true stops the pair colliding; pass false to restore it.
    static void IgnoreLayerCollision(Engine& engine, int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(Engine& engine, int layerA, int layerB);
    static void SyncTransforms(Engine& engine);
};

}  // namespace engine
