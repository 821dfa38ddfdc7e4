#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/Pool.h"
#include "game/core/Prefab.h"

namespace game {

// Spawning from and despawning to the named pools (PoolManager). The pool is
// named after the Pool member, or for Pool::None after the template.
class PoolHelper {
public:
    PoolHelper() = delete;

    // At the world origin with no rotation unless given.
    static engine::GameObject* Spawn(const Prefab& obj, Pool pool = Pool::None);
    static engine::GameObject* Spawn(const Prefab& obj, engine::Transform* parent, Pool pool = Pool::None);
    static engine::GameObject* Spawn(const Prefab& obj, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, Pool pool = Pool::None);
    static engine::GameObject* Spawn(const Prefab& obj, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, engine::Transform* parent,
                                     Pool pool = Pool::None);

    // For Pool::None the pool is the object's name cut before its first "(":
    // a spawned copy is named after its template plus "(Clone)".
    static bool Despawn(engine::GameObject& obj, Pool pool = Pool::None);

    // The pool name used for a template / for a spawned object.
    static std::string PoolNameFor(const Prefab& obj, Pool pool);
    static std::string PoolNameFor(const engine::GameObject& obj, Pool pool);
};

}  // namespace game
