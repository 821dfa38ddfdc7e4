#pragma once

#include <functional>

#include "engine/core/EngineSubsystem.h"
#include "engine/text/DateTime.h"
#include "game/data/GunSkin.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

class GameData;

// What the reward popups ask of the screens above them, per engine:
// `engine.Subsystem<RewardsLink>()`. The main screen fills the hooks when it
// shows; each may be left empty.
class RewardsLink final : public engine::EngineSubsystem {
public:
    explicit RewardsLink(engine::Engine& engine) : _engine(engine) {}

    // Coins fly from `spawn` to the money counter; the fly-in credits and
    // saves the whole amount at once.
    std::function<void(engine::Transform*, int)> claimMoney;
    // Celebrates a gun skin just won.
    std::function<void(GunSkin)> showGunReward;
    // Coins fly from `spawn` to the money counter. Only the look: the prize was
    // credited and saved before.
    std::function<void(engine::Transform* spawn)> flyCoins;
    // The offline gift has been considered this run (it is offered at most once).
    bool offlineRewardChecked = false;

    // Pays `value` coins and saves: through the fly-in when one is linked,
    // else straight into the record. False when there was nothing to pay into.
    bool PayCoins(engine::Transform* spawn, int value) const;
    void ShowGunReward(GunSkin skin) const;
    // Writes the record now; logs `what` when the write failed.
    bool Save(const char* what) const;
    // The local time of the game's clock.
    engine::DateTime Now() const;
    // The record in memory; null without a game manager.
    GameData* Data() const;

    static RewardsLink* Find(engine::Engine& engine);

private:
    engine::Engine& _engine;
};

}  // namespace game
