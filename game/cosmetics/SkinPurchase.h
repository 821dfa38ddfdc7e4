#pragma once

#include <optional>

#include "game/data/BulletTrailSkin.h"
#include "game/data/GunSkin.h"

namespace game {

class BulletTrailSkinConfig;
class GameManager;
class GunSkinConfig;
class GunSkinConfigGroup;
class UserData;

// What buying a skin or a trail does to the record, apart from the shop's
// pages: a rewarded ad's reward may land after the shop has closed and must
// still pay. Every change is saved at once, so a crash neither loses a
// purchase nor grants it twice.
class SkinPurchase {
public:
    SkinPurchase() = delete;

    static constexpr const char* kBuyGunSkinEvent = "BuyGunSkin";
    static constexpr const char* kBuyBulletTrailSkinEvent = "BuyBulletTrailSkin";
    static constexpr const char* kIdParam = "id";

    // A Money skin that is offered and not owned: takes its price and owns and
    // equips it. False, nothing changed, for any other skin or too few coins
    // (the counters still hear of the refusal).
    static bool BuyWithCoins(GameManager& gm, const GunSkinConfig& cfg);
    // One rewarded ad watched for an Ads skin not owned yet: one fewer to go;
    // the last one owns and equips it. True when this ad unlocked it.
    static bool CountGunSkinAd(GameManager& gm, const GunSkinConfig& cfg);
    static bool CountTrailAd(GameManager& gm, const BulletTrailSkinConfig& cfg);

    // Ads watched so far toward the skin or trail, within 0..required (a
    // damaged record may hold any count).
    static int GunSkinAdsWatched(const UserData& user, const GunSkinConfig& cfg);
    static int TrailAdsWatched(const UserData& user, const BulletTrailSkinConfig& cfg);

    // The cheapest Money skin not owned, whatever the money; none when all are owned.
    static std::optional<GunSkinConfig> CheapestCoinSkin(const UserData& user, const GunSkinConfigGroup& group);
    // Money covers the cheapest Money skin not owned.
    static bool CanBuySkin(const UserData& user, const GunSkinConfigGroup& group);

    // Owns and equips it, saves, plays the purchase sound and sends the event.
    static void UnlockGunSkin(GameManager& gm, GunSkin skin);
    static void UnlockTrail(GameManager& gm, BulletTrailSkin trail);

private:
    static void Save(GameManager& gm, const char* what);
};

}  // namespace game
