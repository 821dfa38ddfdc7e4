/*
 * Pays prizes in a fixed order: change the record in memory, save it, then start the show through
 * a RewardsLink hook. Gift chooses between the two kinds of prize and hands over to GunSkinPrize
 * or Coins. The result tells whether the record was written, not whether anything was shown.
 */
#include "game/rewards/RewardGrant.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/GunSkinConfigGroup.h"
#include "game/data/UserData.h"
#include "game/rewards/RewardsLink.h"

namespace game {

bool RewardGrant::Save(const char* what) {
    GameManager* gm = GameManager::Instance();
    // No game manager means nothing to save, so this returns false without a log entry.
    if (!gm) return false;
    if (gm->SaveData()) return true;
    engine::Log::Error(std::string("[RewardGrant] the record was not saved after ") + what);
    return false;
}

bool RewardGrant::Coins(engine::Engine& engine, int value, engine::Transform* spawn) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    gm->AddMoney(value);
    const bool saved = Save("a coin prize");
    // Runs after a failed save too, as the coins are in memory by then. It must be flyCoins:
    // claimMoney credits the amount itself and would pay twice.
    if (const RewardsLink* link = RewardsLink::Find(engine); link && link->flyCoins) link->flyCoins(spawn);
    return saved;
}

bool RewardGrant::GunSkinPrize(engine::Engine& engine, GunSkin skin) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    gm->data.user.gunSkinUnlockedMap[skin] = true;
    gm->data.user.SetCurrentGunSkin(skin);
    const bool saved = Save("a gun skin prize");
    if (const RewardsLink* link = RewardsLink::Find(engine); link && link->showGunReward) link->showGunReward(skin);
    return saved;
}

bool RewardGrant::Gift(engine::Engine& engine, engine::Transform* spawn) {
    const ConfigManager* cfg = ConfigManager::Instance();
    const GameManager* gm = GameManager::Instance();
    if (!cfg || !gm) return false;
    if (const auto skin = FirstMissingSkin(cfg->gameCfg.gunSkinConfigGroup, gm->data.user, UnlockType::Money))
        return GunSkinPrize(engine, *skin);
    const std::vector<int>& values = cfg->gameCfg.extraFeatureConfig.chestRoomCoinRewardValues;
    // Amounts of 50, 100 and 200 give a gift of 400; an empty list gives 0 coins but still saves.
    const int largest = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    return Coins(engine, largest * 2, spawn);
}

std::optional<GunSkin> RewardGrant::FirstMissingSkin(const GunSkinConfigGroup& skins, const UserData& user,
                                                     UnlockType unlockType) {
    for (const auto& cfg : skins.skinConfigs) {
        if (cfg.unlockType != unlockType) continue;
        const auto it = user.gunSkinUnlockedMap.find(cfg.id);
        // A skin counts as missing both without an entry and with an entry set to false.
        if (it == user.gunSkinUnlockedMap.end() || !it->second) return cfg.id;
    }
    return std::nullopt;
}

}  // namespace game
