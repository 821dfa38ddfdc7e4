#pragma once

#include <string>
#include <vector>

#include "game/data/LevelConfig.h"

namespace game {

// One map of the level plan: the levels played on it, in order.
class MapConfig {
public:
    // The asset's name ("Farm").
    std::string name;
    std::vector<LevelConfig> levelConfigs;
    // Sprite name of the map's picture on progress bars and the map-unlock popup.
    std::string mapPreview;

    // Wins needed to finish the map.
    int NextMapInterval() const { return static_cast<int>(levelConfigs.size()); }

    friend bool operator==(const MapConfig&, const MapConfig&) = default;
};

}  // namespace game
