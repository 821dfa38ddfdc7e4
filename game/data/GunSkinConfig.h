#pragma once

#include <string>

#include "game/data/GunSkin.h"
#include "game/data/GunType.h"
#include "game/data/UnlockType.h"

namespace game {

// One gun skin's catalogue entry.
class GunSkinConfig {
public:
    GunSkin id = GunSkin::Sniper1;
    // Shop tab.
    GunType type = GunType::Sniper;
    // Sprite name of the shop and reward icon.
    std::string icon;
    // Money: price in coins. Ads: rewarded ads to watch. Shown only for the others.
    int price = 0;
    // Ads: won levels before the skin becomes obtainable.
    int lvRequire = 0;
    // Extra bullets per hunt level while equipped.
    int bulletBonus = 0;
    UnlockType unlockType = UnlockType::Money;
    // Clip names in the sound bank.
    std::string shotSound;
    std::string reloadSound;

    friend bool operator==(const GunSkinConfig&, const GunSkinConfig&) = default;
};

}  // namespace game
