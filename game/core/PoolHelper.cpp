/*
 * Works out a pool name from a Pool member or an object name and passes the call on to
 * PoolManager. The shorter Spawn overloads fill in the origin, no rotation or a null parent, and
 * end in the overload that takes all five arguments. Nothing is stored here, so a copy finds its
 * pool again only when Despawn works out the name that Spawn used.
 */
#include "game/core/PoolHelper.h"

#include "game/core/PoolManager.h"

namespace game {

std::string PoolHelper::PoolNameFor(const Prefab& obj, Pool pool) {
    return pool == Pool::None ? obj.name() : std::string(engine::EnumName(pool));
}

std::string PoolHelper::PoolNameFor(const engine::GameObject& obj, Pool pool) {
    // A copy spawned with a Pool member must be despawned with the same member.
    if (pool != Pool::None) return std::string(engine::EnumName(pool));
    const std::string& name = obj.name();
    // In "Coin(Clone)" the bracket is at index 4, which leaves "Coin".
    const std::size_t bracket = name.find('(');
    // A name that starts with "(" is kept whole.
    return bracket != std::string::npos && bracket > 0 ? name.substr(0, bracket) : name;
}

engine::GameObject* PoolHelper::Spawn(const Prefab& obj, Pool pool) {
    return Spawn(obj, engine::Vector3::zero(), engine::Quaternion::identity(), nullptr, pool);
}

engine::GameObject* PoolHelper::Spawn(const Prefab& obj, engine::Transform* parent, Pool pool) {
    return Spawn(obj, engine::Vector3::zero(), engine::Quaternion::identity(), parent, pool);
}

engine::GameObject* PoolHelper::Spawn(const Prefab& obj, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, Pool pool) {
    return Spawn(obj, position, rotation, nullptr, pool);
}

engine::GameObject* PoolHelper::Spawn(const Prefab& obj, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, engine::Transform* parent, Pool pool) {
    return PoolManager::Spawn(PoolNameFor(obj, pool), obj, position, rotation, parent);
}

bool PoolHelper::Despawn(engine::GameObject& obj, Pool pool) {
    return PoolManager::Despawn(PoolNameFor(obj, pool), obj);
}

}  // namespace game
