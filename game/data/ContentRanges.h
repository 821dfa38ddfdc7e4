#pragma once

#include "engine/assets/ContentBounds.h"

namespace game {

// Ranges shared by several content files. Wide enough for any tuning a designer
// would try, narrow enough that a slip of the keyboard (an extra six zeros) is
// reported instead of growing a level to gigabytes or making it unwinnable.
struct ContentRanges {
    using Bounds = engine::ContentBounds;

    // Coins of a price, a prize or a reward.
    static constexpr Bounds kCoins = Bounds::From(0, 1000000);
    // Rewarded ads a thing costs.
    static constexpr Bounds kAds = Bounds::From(0, 100);
    // Won levels a thing waits for.
    static constexpr Bounds kLevels = Bounds::From(0, 10000);
    // Leaderboard points.
    static constexpr Bounds kScore = Bounds::From(0, 10000000);
    // Seconds of a wait between visits: up to a week.
    static constexpr Bounds kWaitSeconds = Bounds::From(0, 7 * 24 * 3600);

    // Degrees of an Euler rotation: a full turn either way.
    static constexpr Bounds kAngle = Bounds::From(-360, 360);
    // Metres from a map's origin: maps are about 100 m across, ground planes reach further.
    static constexpr Bounds kMapPosition = Bounds::From(-1000, 1000);
    // Metres of a map prop part's size; ground planes are hundreds of metres wide.
    static constexpr Bounds kMapPartScale = Bounds::Above(0, 1000);
    // Metres around the view, for the gun and the bullet's camera.
    static constexpr Bounds kNearOffset = Bounds::From(-10, 10);
    // Metres of a gun part's size.
    static constexpr Bounds kGunPartScale = Bounds::Above(0, 5);
    // Particles of one burst.
    static constexpr Bounds kBurstCount = Bounds::From(1, 500);
};

}  // namespace game
