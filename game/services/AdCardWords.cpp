/*
 * Looks up the phrase for a rewarded placement in a fixed table and returns it as a new string, or
 * an empty one when nothing matches.
 */
#include "game/services/AdCardWords.h"

#include <string_view>

namespace game {

namespace {

struct Words {
    std::string_view placement;
    std::string_view grants;
};

// Each phrase continues the card's sentence after "get", so it starts in lower case and has no
// full stop.
constexpr Words kWords[] = {
    {"ReloadBullet", "a full magazine of bullets"},
    {"Scan", "a scan that shows where the hiders are"},
    {"ClaimMoneyAds", "more coins for this win"},
    {"SkipLv", "past this level"},
    {"ClaimGun", "the new gun"},
    {"BuyGunSkinAds", "one step closer to the gun skin"},
    {"BuyBulletTrailSkinAds", "one step closer to the bullet trail"},
    {"SpinLuckyWheelAds", "a spin of the lucky wheel"},
    {"ClaimOnlineGiftAds", "more coins from the gift"},
    {"ClaimOfflineRewardAds", "more coins for the time you were away"},
    {"SkipDailyRewardDay", "the next daily reward now"},
    {"ChestRoomKeys", "more keys for the chest room"},
    {"UpRankToNextTier", "a jump to the next tier"},
};

}  // namespace

std::string AdCardWords::Grants(const std::string& placement) {
    // The match is exact and case-sensitive: "Scan" is found, "scan" is not.
    for (const Words& w : kWords)
        if (w.placement == placement) return std::string(w.grants);
    return {};
}

}  // namespace game
