#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/QoBehaviour.h"
#include "game/hunt/ITarget.h"

namespace engine {
class Engine;
class Random;
}  // namespace engine

namespace game {

class Character;
class RewardsConfig;

// A small golden key hidden beside a hiding spot of a hunt level. Shooting it
// is a shot, not a kill: it dispatches OnCollectKey with where it was and goes;
// the round goes on.
class LevelKey : public QoBehaviour, public ITarget {
public:
    // The key of the level in play, if one is still there.
    static inline engine::Ref<LevelKey> Current;

    // Whether a level holds a key: from `config.keyLevelFrom` on, with
    // `config.keyChance`, while the player holds fewer than three.
    static bool Rolls(engine::Random& random, const RewardsConfig& config, int level, int keyCount);
    // In a freshly set-up hunt level: when Rolls says so, a key beside one of
    // `hiders`, picked at random.
    static void MaybePlace(engine::Engine& engine, const std::vector<engine::Ref<Character>>& hiders);
    // A key model at `position` (its collider on the Target layer).
    static LevelKey& Spawn(engine::Engine& engine, engine::Vector3 position);

    void Collect();

protected:
    void OnDestroy() override;
};

}  // namespace game
