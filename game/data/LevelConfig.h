#pragma once

#include <string>

namespace game {

// One numbered level of a map.
class LevelConfig {
public:
    // Name of the map template the level is played on.
    std::string mapPrefab;
    // The player hides in this level (never in level 1).
    bool isHider = false;
    bool isNightMap = false;
    // Hiding characters in the level.
    int hiderCount = 0;

    friend bool operator==(const LevelConfig&, const LevelConfig&) = default;
};

}  // namespace game
