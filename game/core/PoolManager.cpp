/*
 * Reuses copies of templates instead of creating a new one for each spawn. Copies are grouped by
 * pool name and then by template id, and each group keeps one list of copies in use and one of
 * copies at rest. Spawn moves a copy to the first list, or instantiates one when none is at rest,
 * and Despawn moves it back. Both tell the QoBehaviour components on the copy and its children.
 */
#include "game/core/PoolManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/QoBehaviour.h"

namespace game {
namespace {

// An object already being destroyed counts as gone even though its Ref still resolves.
bool Gone(const engine::Ref<engine::GameObject>& copy) {
    const engine::GameObject* obj = copy.get();
    return !obj || obj->destroying();
}

}  // namespace

void PoolManager::Group::Prune() {
    std::erase_if(spawned, Gone);
    std::erase_if(despawned, Gone);
}

PoolManager::Named& PoolManager::pools() {
    static Named named;
    return named;
}

void PoolManager::Notify(engine::GameObject& obj, bool spawned) {
    for (QoBehaviour* b : obj.GetComponentsInChildren<QoBehaviour>(true)) {
        if (spawned)
            b->OnSpawned();
        else
            b->OnDespawned();
    }
}

engine::GameObject* PoolManager::Spawn(const std::string& poolName, const Prefab& prefab,
                                       const engine::Vector3& position, const engine::Quaternion& rotation,
                                       engine::Transform* parent) {
    engine::Engine* current = engine::Engine::Current();
    if (!prefab || !current) return nullptr;
    Group& group = pools()[poolName][prefab.id()];
    if (!group.prefab) group.prefab = prefab;
    // Drops dead references first, so the front of the resting list below can be used without a
    // null check.
    group.Prune();

    engine::GameObject* obj = nullptr;
    if (!group.despawned.empty()) {
        // The copy that has rested longest goes first: after A and then B are despawned, the next
        // spawn returns A.
        obj = group.despawned.front().get();
        group.despawned.erase(group.despawned.begin());
        if (parent) obj->transform().SetParent(parent, false);
        obj->transform().SetPositionAndRotation(position, rotation);
    } else {
        obj = prefab.Instantiate(*current, position, rotation, parent);
        if (!obj) return nullptr;
    }
    // Recorded and activated before the notification, so OnSpawned runs on an active object that
    // IsSpawned already reports.
    group.spawned.emplace_back(*obj);
    obj->SetActive(true);
    Notify(*obj, true);
    return obj;
}

bool PoolManager::Despawn(const std::string& poolName, engine::GameObject& obj) {
    auto named = pools().find(poolName);
    if (named != pools().end()) {
        for (auto& [id, group] : named->second) {
            auto it = std::find_if(group.spawned.begin(), group.spawned.end(),
                                   [&obj](const engine::Ref<engine::GameObject>& r) { return r.get() == &obj; });
            if (it == group.spawned.end()) continue;
            // Removed before OnDespawned runs, so a nested Despawn of the same object finds no
            // entry and does not notify twice. The object stays active until the notification is
            // over.
            group.spawned.erase(it);
            Notify(obj, false);
            obj.SetActive(false);
            group.despawned.emplace_back(obj);
            return true;
        }
    }
    engine::Log::Warning("pool '" + poolName + "' has no spawned object '" + obj.name() + "' to despawn");
    return false;
}

bool PoolManager::IsSpawned(const std::string& poolName, const engine::GameObject& obj) {
    auto named = pools().find(poolName);
    if (named == pools().end()) return false;
    for (const auto& [id, group] : named->second)
        for (const auto& r : group.spawned)
            if (r.get() == &obj) return true;
    return false;
}

int PoolManager::DespawnedCount(const std::string& poolName, const Prefab& prefab) {
    auto named = pools().find(poolName);
    if (named == pools().end()) return 0;
    auto group = named->second.find(prefab.id());
    if (group == named->second.end()) return 0;
    // Without this, copies destroyed while at rest would still be counted.
    group->second.Prune();
    return static_cast<int>(group->second.despawned.size());
}

// Forgets the groups and their lists; it makes no call to destroy the copies.
void PoolManager::Clear() { pools().clear(); }

}  // namespace game
