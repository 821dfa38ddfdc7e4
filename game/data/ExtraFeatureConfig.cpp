/*
 * Reduces the end of the rank-to-score curve to a straight line, so ranks beyond its last key can
 * be worked out.
 */
#include "game/data/ExtraFeatureConfig.h"

#include <algorithm>

namespace game {

// Solves a * rank + b + scoreOffset = 0 for rank, so a must not be 0. With a = -2, b = 200 and an
// offset of 20 the result is 110.
float ExtraFeatureConfig::GetMaxRankAtZeroScore(int scoreOffset) const {
    return (-b - static_cast<float>(scoreOffset)) / a;
}

void ExtraFeatureConfig::OnValidate() {
    rankToScoreCurve.SetLinear();
    std::vector<engine::Keyframe> keys = rankToScoreCurve.keys();
    if (keys.size() < 2) return;
    // Sorts a copy by falling rank, leaving the curve's own key order alone; the first two are
    // then the last segment.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const engine::Keyframe& x, const engine::Keyframe& y) { return x.time > y.time; });
    const engine::Keyframe& k0 = keys[0];
    const engine::Keyframe& k1 = keys[1];
    // The two ranks must differ. Keys (50, 100) and (100, 0) give a = 100 / -50 = -2 and b = 0 +
    // 200 = 200.
    a = (k1.value - k0.value) / (k1.time - k0.time);
    b = k0.value - k0.time * a;
}

}  // namespace game
