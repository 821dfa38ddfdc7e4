#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/GunSkinConfig.h"

namespace game {

// The gun-skin catalogue, in shop order.
class GunSkinConfigGroup {
public:
    std::vector<GunSkinConfig> skinConfigs;
    // Where the entries were authored; not read by the game.
    std::string path;

    // The first configuration for the skin, or nothing.
    std::optional<GunSkinConfig> GetSkinConfig(GunSkin skin) const;
};

}  // namespace game
