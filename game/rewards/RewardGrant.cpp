#include "game/rewards/RewardGrant.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/data/GunSkinConfigGroup.h"
#include "game/data/UserData.h"
#include "game/rewards/RewardsLink.h"

namespace game {

bool RewardGrant::Save(const char* what) {
    GameManager* gm = GameManager::Instance();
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

std::optional<GunSkin> RewardGrant::FirstMissingSkin(const GunSkinConfigGroup& skins, const UserData& user,
                                                     UnlockType unlockType) {
    for (const auto& cfg : skins.skinConfigs) {
        if (cfg.unlockType != unlockType) continue;
        const auto it = user.gunSkinUnlockedMap.find(cfg.id);
        if (it == user.gunSkinUnlockedMap.end() || !it->second) return cfg.id;
    }
    return std::nullopt;
}

}  // namespace game
