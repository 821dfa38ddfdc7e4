/*
 * Finds a skin's catalogue entry by linear search and returns a copy, so edits to the result leave
 * the catalogue unchanged.
 */
#include "game/data/GunSkinConfigGroup.h"

#include <algorithm>

namespace game {

std::optional<GunSkinConfig> GunSkinConfigGroup::GetSkinConfig(GunSkin skin) const {
    const auto it =
        std::find_if(skinConfigs.begin(), skinConfigs.end(), [&](const GunSkinConfig& c) { return c.id == skin; });
    if (it == skinConfigs.end()) return std::nullopt;
    return *it;
}

}  // namespace game
