#pragma once

#include <vector>

#include "game/data/BonusLevelConfig.h"
#include "game/data/LevelConfig.h"
#include "game/data/MapConfig.h"

namespace game {

// The level plan. The first map is played once; after the last map the plan
// goes on from the second map, round and round.
class MapConfigGroup {
public:
    std::vector<MapConfig> mapConfigs;
    // Used by every bonus level.
    BonusLevelConfig bonusLevelConfig;

    // The map that holds level `lv` (from 1); `totalPrevMapLv` gets the number
    // of levels before that map and `lvConfig` the level's entry on it. With maps
    // of 3, 5 and 4 levels: level 13 is the second map again, after 12 levels.
    // Throws std::out_of_range for a level below 1, for an empty plan and for a
    // plan whose repeating maps hold no level (content validation refuses both).
    const MapConfig& GetMapConfig(int lv, int& totalPrevMapLv, LevelConfig& lvConfig) const;
};

}  // namespace game
