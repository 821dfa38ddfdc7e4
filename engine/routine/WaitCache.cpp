#include "engine/routine/WaitCache.h"

#include <cfenv>
#include <cmath>

namespace engine {

long long WaitCache::KeyOf(float seconds) {
    // nearbyint follows the default rounding mode, which sends halves to even.
    return static_cast<long long>(std::nearbyint(static_cast<double>(seconds) * 100.0));
}

const WaitForSeconds& WaitCache::Get(float seconds) {
    const long long key = KeyOf(seconds);
    auto& slot = waits_[key];
    if (!slot) slot = std::make_unique<WaitForSeconds>(static_cast<float>(static_cast<double>(key) / 100.0));
    return *slot;
}

}  // namespace engine
