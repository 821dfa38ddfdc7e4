#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/data/TierConfig.h"

namespace game {

// Tuning of the reward features and the leaderboard.
class ExtraFeatureConfig {
public:
    // Seconds between online gifts, and the gift in coins.
    int onlineRewardInterval = 0;
    int onlineRewardValue = 0;
    // The offline gift opens only after at least this long away, and pays
    // offlineRewardValue, or offlineRewardAdsValue after a rewarded ad.
    int offlineRewardMinSeconds = 0;
    int offlineRewardValue = 0;
    int offlineRewardAdsValue = 0;
    // Seconds between free lucky-wheel spins.
    int freeSpinInterval = 0;
    std::vector<int> luckyWheelCoinRewardValues;
    std::vector<int> chestRoomCoinRewardValues;
    // Entry i is the coin prize of daily cell i.
    std::vector<int> dailyRewardCoinRewardValues;
    // The names list's text: a JSON object with a "names" array of strings.
    std::string nameList;
    // Ascending by score.
    std::vector<TierConfig> tierConfigs;
    // Where the tiers were authored; not read by the game.
    std::string tierConfigPath;
    // Rank (time) to score (value), falling from rank 1 to a last key of score 0.
    engine::AnimationCurve rankToScoreCurve;
    // Slope and intercept of the curve's last segment (the two keys with the
    // largest ranks); derived by OnValidate.
    float a = 0.0f;
    float b = 0.0f;
    // Leaderboard drift while away: no drop for this many seconds, then one step
    // of decreaseRankScoreOffset per decreaseRankTimeInterval seconds.
    int minDecreaseRankOfflineTime = 0;
    int decreaseRankTimeInterval = 0;
    int decreaseRankScoreOffset = 0;

    // The rank at which the last segment, raised by scoreOffset, reaches 0.
    float GetMaxRankAtZeroScore(int scoreOffset) const;

    // The authoring step run whenever the tuning changes: makes the curve linear
    // and derives a and b from its two keys with the largest times (a curve of
    // fewer than two keys leaves them alone).
    void OnValidate();
};

}  // namespace game
