#pragma once

#include <string>

#include "game/data/RewardType.h"

namespace game {

// One leaderboard tier.
class TierConfig {
public:
    std::string tierName;
    // Score at which the tier is reached.
    int scoreRequire = 0;
    // Sprite name.
    std::string icon;
    RewardType rewardType = RewardType::Coin;
    int coinRewardValue = 0;

    friend bool operator==(const TierConfig&, const TierConfig&) = default;
};

}  // namespace game
