#pragma once

#include <string>

#include "game/data/BulletTrailSkin.h"

namespace game {

// One bullet trail's catalogue entry.
class BulletTrailSkinConfig {
public:
    BulletTrailSkin id = BulletTrailSkin::Default;
    // Sprite name of the shop icon.
    std::string icon;
    // Rewarded ads to watch for the trail.
    int adsRequire = 0;

    friend bool operator==(const BulletTrailSkinConfig&, const BulletTrailSkinConfig&) = default;
};

}  // namespace game
