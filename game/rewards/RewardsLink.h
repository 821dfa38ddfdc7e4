#pragma once

#include <functional>

#include "engine/core/EngineSubsystem.h"
#include "game/data/GunSkin.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

// Seams of the reward features to the screens above them, per engine:
// `engine.Subsystem<RewardsLink>()`. The game flow fills them; each may be empty.
class RewardsLink final : public engine::EngineSubsystem {
public:
    explicit RewardsLink(engine::Engine& /*engine*/) {}

    // Celebrates a skin just won (the gun reward popup).
    std::function<void(GunSkin)> showGunReward;
    // Coins fly from `spawn` to the money counter. Only the look: the prize is
    // credited before.
    std::function<void(engine::Transform* spawn)> flyCoins;

    static RewardsLink* Find(engine::Engine& engine);
};

}  // namespace game
