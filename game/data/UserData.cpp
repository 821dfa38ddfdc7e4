/*
 * Keeps the player's record within its rules: setters that clamp or announce a change, a repair
 * pass for counters, and a pass that fills the unlock maps from the configuration. The maps are
 * filled first, because the choice of the next skin to unlock walks gunSkinAvailableMap. Sniper1
 * is both the starting gun and the mark for "no target".
 */
#include "game/data/UserData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/EventGlobalManager.h"
#include "game/data/BulletTrailSkinConfigGroup.h"
#include "game/data/GameConfig.h"
#include "game/data/GunSkinConfigGroup.h"
#include "game/data/UnlockType.h"

namespace game {

UserData::UserData(const engine::Clock& clock) : lastTimeLogOut(clock.Now()) {}

// Visit stores through this setter too, so a record holding 7 keys loads as 3 and one holding -2
// as 0.
void UserData::SetKeyCount(int value) { _keyCount = std::clamp(value, 0, 3); }

void UserData::SetCurrentGunSkin(GunSkin value) {
    // Stored before the dispatch, so a listener that asks for CurrentGunSkin gets the new one.
    _currentGunSkin = value;
    // The hub is absent outside a running game (tools, tests, shutdown).
    if (EventGlobalManager* hub = EventGlobalManager::Existing()) hub->OnGunSkinUpdated.Dispatch();
}

void UserData::SetCurrentBulletTrailSkin(BulletTrailSkin value) {
    _currentBulletTrailSkin = value;
    if (EventGlobalManager* hub = EventGlobalManager::Existing()) hub->OnBulletTrailSkinUpdated.Dispatch();
}

int UserData::RepairCounters() {
    int repaired = 0;
    // Raises a value to its lower bound only: a level of -3 becomes 1 and counts as one repair,
    // while a level of 1 or more is left alone.
    const auto atLeast = [&repaired](const char* name, int& value, int least) {
        if (value >= least) return;
        engine::Log::Warning("GameData: user." + std::string(name) + " " + std::to_string(value) + " is below " +
                             std::to_string(least) + "; set to " + std::to_string(least));
        value = least;
        ++repaired;
    };
    atLeast("level", level, 1);
    atLeast("money", money, 0);
    atLeast("score", score, 0);
    atLeast("luckyWheelProgress", luckyWheelProgress, 0);
    atLeast("dailyRewardClaimedCount", dailyRewardClaimedCount, 0);
    atLeast("sessionPlayed", sessionPlayed, 0);
    return repaired;
}

void UserData::VerifyData(const GameConfig& config) {
    VerifyData(config.gunSkinConfigGroup, config.bulletTrailSkinConfigGroup);
}

void UserData::VerifyData(const GunSkinConfigGroup& gunSkins, const BulletTrailSkinConfigGroup& trails) {
    for (const auto& entry : engine::EnumEntries<GunSkin>()) {
        const GunSkin skin = entry.value;
        const std::optional<GunSkinConfig> cfg = gunSkins.GetSkinConfig(skin);
        if (!cfg) {
            engine::Log::Warning("GameData: no gun skin configuration for " + std::string(entry.name) +
                                 "; its unlock entries are left out");
            continue;
        }
        // TryAdd fills gaps only, so a skin the player has already unlocked stays unlocked on
        // later runs.
        gunSkinUnlockedMap.TryAdd(skin, skin == GunSkin::Sniper1);
        gunSkinAvailableMap.TryAdd(skin, cfg->unlockType != UnlockType::Ads);
        gunSkinLvRequireMap.TryAdd(skin, cfg->lvRequire);
        gunSkinPriceMap.TryAdd(skin, skin == GunSkin::Sniper1 ? 0 : cfg->price);
        // A price lowered in the configuration reaches players part-way; a raised one does not.
        int& price = gunSkinPriceMap[skin];
        // A stored 500 becomes 300 when the configuration says 300, and stays 500 when it says
        // 700.
        if (cfg->price < price) price = cfg->price;
    }
    for (const auto& entry : engine::EnumEntries<BulletTrailSkin>()) {
        const BulletTrailSkin trail = entry.value;
        // Added even for a trail without a configuration, unlike the gun skins above; only the
        // price entry below needs one.
        bulletTrailSkinUnlockedMap.TryAdd(trail, trail == BulletTrailSkin::Default);
        if (const std::optional<BulletTrailSkinConfig> cfg = trails.GetSkinConfig(trail))
            bulletTrailSkinPriceMap.TryAdd(trail, cfg->adsRequire);
    }
    // Runs after the loops because the search reads the availability entries added there. A target
    // already chosen is kept.
    if (currentUnlockProgressGunSkin == GunSkin::Sniper1) GetNextUnlockGunSkin();
}

void UserData::GetNextUnlockGunSkin() {
    for (const auto& [skin, available] : gunSkinAvailableMap) {
        if (!available) {
            currentUnlockProgressGunSkin = skin;
            return;
        }
    }
    // Clears an earlier target once no unavailable skin is left.
    currentUnlockProgressGunSkin = GunSkin::Sniper1;
}

}  // namespace game
