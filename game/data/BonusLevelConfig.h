#pragma once

#include <string>

namespace game {

// The shooting range played between numbered levels after a map is completed.
class BonusLevelConfig {
public:
    // Name of the bonus map template.
    std::string bonusMapPrefab;
    bool isNightMap = false;
    // Targets picked for the range.
    int targetCount = 0;

    friend bool operator==(const BonusLevelConfig&, const BonusLevelConfig&) = default;
};

}  // namespace game
