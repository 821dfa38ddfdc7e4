#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/BulletTrailSkinConfig.h"

namespace game {

// The bullet-trail catalogue, in shop order.
class BulletTrailSkinConfigGroup {
public:
    std::vector<BulletTrailSkinConfig> skinConfigs;
    // Where the entries were authored; not read by the game.
    std::string path;

    // The first configuration for the trail, or nothing.
    std::optional<BulletTrailSkinConfig> GetSkinConfig(BulletTrailSkin skin) const;
};

}  // namespace game
