/*
 * Keeps one queue of switched-off copies per template. A spawn makes the pool if needed, takes the
 * oldest usable copy or builds one, places it and sets its active state; a despawn finds the way
 * back through the copy's PoolMember. That link is weak, so dropping a pool orphans its copies,
 * and despawning an orphan destroys it.
 */
#include "game/core/SimplePool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/core/PoolMember.h"

namespace game {

// The queue is a deque, which grows in blocks: the initial quantity needs no reservation.
SimplePool::Pool::Pool(Prefab prefab_, int /*initialQty*/) : prefab(std::move(prefab_)) {}

bool SimplePool::Pool::Gone(const engine::Ref<engine::GameObject>& copy) {
    const engine::GameObject* obj = copy.get();
    // Destruction waits for the end of the frame, so a reference can still resolve to an object
    // already marked for it.
    return !obj || obj->destroying();
}

engine::GameObject* SimplePool::Pool::Spawn(const engine::Vector3& position, const engine::Quaternion& rotation,
                                            bool isActive) {
    engine::GameObject* obj = nullptr;
    // Each entry looked at leaves the queue, usable or not: with two destroyed copies ahead of a
    // live one, all three are popped and the third is returned.
    while (!obj && !inactive.empty()) {
        if (!Gone(inactive.front())) obj = inactive.front().get();
        inactive.pop_front();
    }
    if (!obj) {
        engine::Engine* current = engine::Engine::Current();
        if (!current) return nullptr;
        obj = prefab.Instantiate(*current, position, rotation);
        if (!obj) return nullptr;
        // weak_from_this gives a usable link only because Init creates every pool with
        // make_shared.
        obj->AddComponent<PoolMember>().myPool = weak_from_this();
    }
    // A reused copy still has its old pose, so it is moved before being switched on.
    obj->transform().SetPositionAndRotation(position, rotation);
    obj->SetActive(isActive);
    return obj;
}

void SimplePool::Pool::Despawn(engine::GameObject& obj) {
    if (!obj.activeSelf()) return;
    obj.SetActive(false);
    inactive.emplace_back(obj);
}

int SimplePool::Pool::LiveCount() const {
    return static_cast<int>(std::count_if(inactive.begin(), inactive.end(),
                                          [](const engine::Ref<engine::GameObject>& r) { return !Gone(r); }));
}

// The map is null until the first Init and again after ClearPool, which is why Find tests it.
std::unique_ptr<SimplePool::PoolMap>& SimplePool::pools() {
    static std::unique_ptr<PoolMap> map;
    return map;
}

std::shared_ptr<SimplePool::Pool> SimplePool::Find(const Prefab& prefab) {
    auto& map = pools();
    if (!map || !prefab) return nullptr;
    auto it = map->find(prefab.id());
    return it == map->end() ? nullptr : it->second;
}

void SimplePool::Init(const Prefab& prefab, int qty) {
    auto& map = pools();
    if (!map) map = std::make_unique<PoolMap>();
    if (prefab && !map->count(prefab.id())) map->emplace(prefab.id(), std::make_shared<Pool>(prefab, qty));
}

void SimplePool::Preload(const Prefab& prefab, int qty) {
    Init(prefab, qty);
    std::vector<engine::GameObject*> made;
    // All copies are taken before any goes back. Returning each at once would let the next Spawn
    // pick it up again, so from an empty pool a `qty` of 3 would leave one copy, not three.
    for (int i = 0; i < qty; ++i) made.push_back(Spawn(prefab));
    for (engine::GameObject* obj : made) Despawn(obj);
}

engine::GameObject* SimplePool::Spawn(const Prefab& prefab) {
    return Spawn(prefab, engine::Vector3::zero(), engine::Quaternion::identity(), true);
}

engine::GameObject* SimplePool::Spawn(const Prefab& prefab, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, bool isActive) {
    Init(prefab, DEFAULT_POOL_SIZE);
    std::shared_ptr<Pool> pool = Find(prefab);
    return pool ? pool->Spawn(position, rotation, isActive) : nullptr;
}

void SimplePool::Despawn(engine::GameObject* obj) {
    if (!obj) return;
    PoolMember* member = obj->GetComponent<PoolMember>();
    std::shared_ptr<Pool> pool = member ? member->myPool.lock() : nullptr;
    if (!pool) {
        obj->engine().Destroy(*obj);
        return;
    }
    pool->Despawn(*obj);
}

void SimplePool::ClearAllPoolType(const Prefab& prefab) {
    std::shared_ptr<Pool> pool = Find(prefab);
    if (!pool) return;
    for (const auto& ref : pool->inactive)
        if (engine::GameObject* obj = ref.get()) obj->engine().Destroy(*obj);
    pool->inactive.clear();
    // Copies still in use are not touched; their weak link expires when the local `pool` is
    // released on return.
    pools()->erase(prefab.id());
}

int SimplePool::GetStackCount(const Prefab& prefab) {
    std::shared_ptr<Pool> pool = Find(prefab);
    return pool ? pool->LiveCount() : 0;
}

void SimplePool::ClearPool() { pools().reset(); }

}  // namespace game
