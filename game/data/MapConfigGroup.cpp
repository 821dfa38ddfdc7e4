/*
 * Turns a running level number into a map and a level entry by adding up map lengths until the sum
 * reaches that number.
 */
#include "game/data/MapConfigGroup.h"

#include <stdexcept>
#include <string>

namespace game {

const MapConfig& MapConfigGroup::GetMapConfig(int lv, int& totalPrevMapLv, LevelConfig& lvConfig) const {
    totalPrevMapLv = 0;
    const int count = static_cast<int>(mapConfigs.size());
    if (count == 0) throw std::out_of_range("level plan: no maps");
    if (lv < 1) throw std::out_of_range("level plan: level " + std::to_string(lv) + " is below 1");
    int cycle = 0;
    for (int i = 1; i < count; ++i) cycle += mapConfigs[static_cast<std::size_t>(i)].NextMapInterval();
    // With cycle at 0 the sum would stop growing and the walk below would never end.
    if (cycle == 0 && lv > mapConfigs.front().NextMapInterval())
        throw std::out_of_range("level plan: the maps after the first hold no levels");

    // Whole cycles are skipped arithmetically: the walk itself wraps to the second map.
    long long sum = 0;
    int i = 0;
    for (;; ++i) {
        if (i >= count) i = 1;
        sum += mapConfigs[static_cast<std::size_t>(i)].NextMapInterval();
        if (sum >= lv) break;
        totalPrevMapLv = static_cast<int>(sum);
        if (i == count - 1 && cycle > 0) {
            // With maps of 3, 5 and 4 levels, level 30 gets here with sum 12 and cycle 9: 17 / 9
            // skips one cycle, sum becomes 21, and the walk ends on the third map after 26 levels,
            // at index 3. The -1 keeps sum below lv; two skips would make it 30 and the index
            // negative.
            const long long cycles = (lv - sum - 1) / cycle;
            sum += cycles * cycle;
            totalPrevMapLv = static_cast<int>(sum);
        }
    }
    const MapConfig& map = mapConfigs[static_cast<std::size_t>(i)];
    lvConfig = map.levelConfigs[static_cast<std::size_t>(lv - totalPrevMapLv - 1)];
    return map;
}

}  // namespace game
