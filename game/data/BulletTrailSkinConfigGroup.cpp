/*
 * Looks a trail up by a linear search of the catalogue and returns a copy, so a caller's changes
 * never reach the catalogue.
 */
#include "game/data/BulletTrailSkinConfigGroup.h"

#include <algorithm>

namespace game {

std::optional<BulletTrailSkinConfig> BulletTrailSkinConfigGroup::GetSkinConfig(BulletTrailSkin skin) const {
    const auto it = std::find_if(skinConfigs.begin(), skinConfigs.end(),
                                 [&](const BulletTrailSkinConfig& c) { return c.id == skin; });
    if (it == skinConfigs.end()) return std::nullopt;
    return *it;
}

}  // namespace game
