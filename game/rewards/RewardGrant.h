#pragma once

#include <optional>

#include "game/data/GunSkin.h"
#include "game/data/UnlockType.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

class GunSkinConfigGroup;
class UserData;

// Pays the reward features' prizes. A prize is a save point: the record is
// written the moment it is earned, and a failed write is logged.
class RewardGrant {
public:
    RewardGrant() = delete;

    // Credits `value` coins and saves; the coins then fly from `spawn` for the
    // look. False when there is no game to pay into or the save failed.
    static bool Coins(engine::Engine& engine, int value, engine::Transform* spawn);
    // Unlocks and equips `skin`, saves, then shows the gun reward popup.
    static bool GunSkinPrize(engine::Engine& engine, GunSkin skin);
    // The gift of a chest or a tier: the first money gun skin the player lacks
    // (GunSkinPrize), else twice the largest chest coin prize (Coins from `spawn`).
    static bool Gift(engine::Engine& engine, engine::Transform* spawn);
    // Saves the record as it is now (a spin, a key).
    static bool Save(const char* what);

    // The first skin, in configuration order, of `unlockType` that `user` does
    // not own yet.
    static std::optional<GunSkin> FirstMissingSkin(const GunSkinConfigGroup& skins, const UserData& user,
                                                   UnlockType unlockType);
};

}  // namespace game
