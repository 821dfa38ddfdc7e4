/*
 * Applies purchases to the user's record, paid in coins or counted in ads, and answers the shop's
 * questions about progress and affordable skins. Each successful purchase ends in one of the two
 * unlock methods, which own, equip, save, play the sound and log the event. An ad that does not
 * finish the count is saved on its own.
 */
#include "game/cosmetics/SkinPurchase.h"

#include <algorithm>
#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/data/BulletTrailSkinConfig.h"
#include "game/data/GunSkinConfigGroup.h"
#include "game/data/TypeSound.h"
#include "game/data/UserData.h"
#include "game/services/AnalyticManager.h"
#include "game/ui/AudioAssistant.h"

namespace game {

namespace {

// A key missing from the map counts as false. Using find means that asking never adds an entry to
// the record.
template <class Map, class Key>
bool Flag(const Map& map, Key key) {
    const auto it = map.find(key);
    return it != map.end() && it->second;
}

// A key without an entry gives the fallback, so a skin with no stored count reads as having its
// full number of ads to go.
template <class Map, class Key>
int Remaining(const Map& map, Key key, int fallback) {
    const auto it = map.find(key);
    return it != map.end() ? it->second : fallback;
}

}  // namespace

bool SkinPurchase::BuyWithCoins(GameManager& gm, const GunSkinConfig& cfg) {
    UserData& user = gm.data.user;
    // A second press of the same frame finds the skin owned and pays nothing.
    if (cfg.unlockType != UnlockType::Money || Flag(user.gunSkinUnlockedMap, cfg.id) ||
        !Flag(user.gunSkinAvailableMap, cfg.id))
        return false;
    // Spending comes after the other checks, so coins are taken only when the unlock follows.
    if (!gm.SpendMoney(cfg.price)) return false;
    UnlockGunSkin(gm, cfg.id);
    return true;
}

bool SkinPurchase::CountGunSkinAd(GameManager& gm, const GunSkinConfig& cfg) {
    UserData& user = gm.data.user;
    if (cfg.unlockType != UnlockType::Ads || Flag(user.gunSkinUnlockedMap, cfg.id)) return false;
    // A reference into the record: with 2 left, this ad stores 1, saves and returns false; the
    // next stores 0 and unlocks, and the unlock's save carries the new count too.
    int& remaining = user.gunSkinPriceMap[cfg.id];
    remaining -= 1;
    if (remaining <= 0) {
        UnlockGunSkin(gm, cfg.id);
        return true;
    }
    Save(gm, "an ad watched for a gun skin");
    return false;
}

bool SkinPurchase::CountTrailAd(GameManager& gm, const BulletTrailSkinConfig& cfg) {
    UserData& user = gm.data.user;
    // Trails have no unlock type to check, so being owned already is the only reason to refuse.
    if (Flag(user.bulletTrailSkinUnlockedMap, cfg.id)) return false;
    int& remaining = user.bulletTrailSkinPriceMap[cfg.id];
    remaining -= 1;
    if (remaining <= 0) {
        UnlockTrail(gm, cfg.id);
        return true;
    }
    Save(gm, "an ad watched for a bullet trail");
    return false;
}

int SkinPurchase::GunSkinAdsWatched(const UserData& user, const GunSkinConfig& cfg) {
    const int left = Remaining(user.gunSkinPriceMap, cfg.id, cfg.price);
    // With a price of 5, 2 left gives 3 watched; a stored -1 would give 6 and is cut to 5, and a
    // stored 9 would give -4 and is raised to 0. The inner max keeps the upper bound from dropping
    // below 0, which std::clamp requires.
    return std::clamp(cfg.price - left, 0, std::max(cfg.price, 0));
}

int SkinPurchase::TrailAdsWatched(const UserData& user, const BulletTrailSkinConfig& cfg) {
    const int left = Remaining(user.bulletTrailSkinPriceMap, cfg.id, cfg.adsRequire);
    return std::clamp(cfg.adsRequire - left, 0, std::max(cfg.adsRequire, 0));
}

std::optional<GunSkinConfig> SkinPurchase::CheapestCoinSkin(const UserData& user, const GunSkinConfigGroup& group) {
    std::optional<GunSkinConfig> best;
    for (const GunSkinConfig& cfg : group.skinConfigs) {
        if (cfg.unlockType != UnlockType::Money || Flag(user.gunSkinUnlockedMap, cfg.id)) continue;
        // Strictly less, so of two skins at the same price the earlier one in the group stays.
        if (!best || cfg.price < best->price) best = cfg;
    }
    return best;
}

bool SkinPurchase::CanBuySkin(const UserData& user, const GunSkinConfigGroup& group) {
    const std::optional<GunSkinConfig> cheapest = CheapestCoinSkin(user, group);
    // An empty result means no coin skin is left to own, and gives false however much money there
    // is.
    return cheapest && user.money >= cheapest->price;
}

// Takes no payment and checks nothing, so the caller must have settled the price first. Owning and
// equipping come before the save so that one write holds both; the sound and the event follow even
// if that save fails.
void SkinPurchase::UnlockGunSkin(GameManager& gm, GunSkin skin) {
    gm.data.user.gunSkinUnlockedMap[skin] = true;
    gm.data.user.SetCurrentGunSkin(skin);
    Save(gm, "a gun skin bought");
    AudioAssistant::Shot(TypeSound::Purchase);
    AnalyticManager::LogEvent(kBuyGunSkinEvent, kIdParam, engine::EnumName(skin));
}

void SkinPurchase::UnlockTrail(GameManager& gm, BulletTrailSkin trail) {
    gm.data.user.bulletTrailSkinUnlockedMap[trail] = true;
    gm.data.user.SetCurrentBulletTrailSkin(trail);
    Save(gm, "a bullet trail bought");
    AudioAssistant::Shot(TypeSound::Purchase);
    AnalyticManager::LogEvent(kBuyBulletTrailSkinEvent, kIdParam, engine::EnumName(trail));
}

void SkinPurchase::Save(GameManager& gm, const char* what) {
    // The change stays in memory and goes out with the next save that works.
    if (!gm.SaveData()) engine::Log::Error(std::string("[Shop] the record was not saved after ") + what);
}

}  // namespace game
