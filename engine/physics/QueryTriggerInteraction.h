#pragma once

namespace engine {

// Whether a query reports trigger colliders. UseGlobal follows PhysicsWorld::queriesHitTriggers()
// (off unless the game switches it on).
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace engine
