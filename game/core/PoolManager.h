#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/Prefab.h"

namespace game {

// Named object pools: each pool keeps, per template, the copies it handed out
// and the ones that came back. Spawning activates a copy and then tells every
// QoBehaviour of its tree OnSpawned(); despawning tells them OnDespawned() and
// then deactivates it. Pools live for the whole run; copies destroyed meanwhile
// are forgotten.
class PoolManager {
public:
    PoolManager() = delete;

    // A returned copy of `prefab` from the pool `poolName`, else a new one; placed
    // at a world position and rotation, under `parent` when given.
    static engine::GameObject* Spawn(const std::string& poolName, const Prefab& prefab, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, engine::Transform* parent = nullptr);
    // Returns a copy to the pool that handed it out; false (and a warning) when
    // that pool did not spawn it or it is already back.
    static bool Despawn(const std::string& poolName, engine::GameObject& obj);

    static bool IsSpawned(const std::string& poolName, const engine::GameObject& obj);
    // Copies of `prefab` waiting in the pool.
    static int DespawnedCount(const std::string& poolName, const Prefab& prefab);
    // Forgets every pool; copies in the scene stay as they are.
    static void Clear();

private:
    struct Group {
        Prefab prefab;
        std::vector<engine::Ref<engine::GameObject>> spawned;
        std::vector<engine::Ref<engine::GameObject>> despawned;
        void Prune();
    };
    using Named = std::map<std::string, std::map<const void*, Group>>;
    static Named& pools();
    static void Notify(engine::GameObject& obj, bool spawned);
};

}  // namespace game
