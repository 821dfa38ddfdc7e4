#pragma once

#include <stdexcept>
#include <vector>

#include "game/data/BulletTrailSkinConfigGroup.h"
#include "game/data/GunSkinConfigGroup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace gamedata_test {

// The shared scratch folder and log capture.
using test_support::LogCapture;
using test_support::TempFolder;

// A catalogue with a configuration for every skin: Sniper3, Rifle2, Smg2 and
// Pistol2 unlock by ads (lvRequire 3, price = 2 ads), Sniper4 and Rifle5 are
// daily rewards, Rifle3 is the lucky wheel's, the rest cost 100 coins per step.
inline game::GunSkinConfigGroup TestGunSkins() {
    using game::GunSkin;
    using game::UnlockType;
    game::GunSkinConfigGroup group;
    int n = 0;
    for (const auto& entry : engine::EnumEntries<GunSkin>()) {
        game::GunSkinConfig c;
        c.id = entry.value;
        c.price = 100 * ++n;
        c.lvRequire = 0;
        switch (entry.value) {
            case GunSkin::Sniper3:
            case GunSkin::Rifle2:
            case GunSkin::Smg2:
            case GunSkin::Pistol2:
                c.unlockType = UnlockType::Ads;
                c.price = 2;
                c.lvRequire = 3;
                break;
            case GunSkin::Sniper4:
                c.unlockType = UnlockType::DailyRewardD3;
                break;
            case GunSkin::Rifle5:
                c.unlockType = UnlockType::DailyRewardD7;
                break;
            case GunSkin::Rifle3:
                c.unlockType = UnlockType::LuckyWheel;
                break;
            default:
                c.unlockType = UnlockType::Money;
                break;
        }
        group.skinConfigs.push_back(c);
    }
    return group;
}

// Trail1..Trail6 at 1..6 ads; Default has no configuration.
inline game::BulletTrailSkinConfigGroup TestTrails() {
    game::BulletTrailSkinConfigGroup group;
    int n = 0;
    for (const auto& entry : engine::EnumEntries<game::BulletTrailSkin>()) {
        if (entry.value == game::BulletTrailSkin::Default) continue;
        group.skinConfigs.push_back({entry.value, "icon", ++n});
    }
    return group;
}

inline game::GunSkinConfig& ConfigOf(game::GunSkinConfigGroup& group, game::GunSkin skin) {
    for (game::GunSkinConfig& c : group.skinConfigs)
        if (c.id == skin) return c;
    throw std::out_of_range("no such skin in the test catalogue");
}

}  // namespace gamedata_test
