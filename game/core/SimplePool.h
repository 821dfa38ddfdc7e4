#pragma once

#include <deque>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/Prefab.h"

namespace game {

// Pool of deactivated copies of templates, for short-lived effects. Copies are
// reused in the order they came back; copies destroyed meanwhile are skipped.
// Every copy a pool makes carries a PoolMember naming its pool. The pools live
// for the whole run (across scene loads and engines); ClearPool forgets them.
class SimplePool {
public:
    SimplePool() = delete;

    static constexpr int DEFAULT_POOL_SIZE = 3;

    // The copies of one template.
    class Pool : public std::enable_shared_from_this<Pool> {
    public:
        Pool(Prefab prefab, int initialQty);

        // The first queued copy that still exists, else a new one (with a
        // PoolMember); placed, then switched on or off as `isActive` says.
        engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation, bool isActive);
        // Deactivates an active copy and queues it; an inactive one is never queued twice.
        void Despawn(engine::GameObject& obj);
        // Queued copies that still exist.
        int LiveCount() const;
        // Destroyed, or being destroyed at the end of this frame.
        static bool Gone(const engine::Ref<engine::GameObject>& copy);

        Prefab prefab;
        std::deque<engine::Ref<engine::GameObject>> inactive;
    };

    // Makes the template's pool unless it has one.
    static void Init(const Prefab& prefab, int qty = DEFAULT_POOL_SIZE);
    // Makes `qty` copies now and returns them to the pool.
    static void Preload(const Prefab& prefab, int qty = 1);

    static engine::GameObject* Spawn(const Prefab& prefab);
    static engine::GameObject* Spawn(const Prefab& prefab, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, bool isActive = true);
    // The component T of the spawned copy (nothing when it has none).
    template <class T>
    static T* Spawn(const Prefab& prefab) {
        engine::GameObject* made = Spawn(prefab);
        return made ? made->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Spawn(const Prefab& prefab, const engine::Vector3& position, const engine::Quaternion& rotation,
                    bool isActive = true) {
        engine::GameObject* made = Spawn(prefab, position, rotation, isActive);
        return made ? made->GetComponent<T>() : nullptr;
    }

    // Back to its pool; an object that no pool made (or whose pool was cleared) is destroyed.
    static void Despawn(engine::GameObject* obj);

    // Destroys the template's queued copies and forgets its pool.
    static void ClearAllPoolType(const Prefab& prefab);
    // Queued copies of the template that still exist.
    static int GetStackCount(const Prefab& prefab);
    // Forgets every pool; copies in the scene stay as they are.
    static void ClearPool();

private:
    // Keyed by the template's identity; each pool keeps its template alive, so
    // a key is never reused while its pool exists.
    using PoolMap = std::map<const void*, std::shared_ptr<Pool>>;
    static std::unique_ptr<PoolMap>& pools();
    static std::shared_ptr<Pool> Find(const Prefab& prefab);
};

}  // namespace game
