#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "game/core/Prefab.h"
#include "game/data/BonusMapData.h"

namespace engine {
class Engine;
class Material;
class Transform;
}  // namespace engine

namespace game {

class ShootingRangeTarget;

// Builds one target of the range with its rail:
//   <name>          Target, ShootingRangeTarget, ClipPlayer (the clips animate below it)
//     Rail          the track between the ends (no colliders)
//     Min, Max      the rail's ends
//     Carriage      targetTrans: slides along the rail
//       Pivot       the fall turns it back about the carriage's top
//         Body...   the board or silhouette, colliders on the "Target" layer;
//                   the centre (bullseye, head) tagged "Head"
class RangeTargetTemplate {
public:
    RangeTargetTemplate() = delete;

    static constexpr const char* kRailName = "Rail";
    static constexpr const char* kMinName = "Min";
    static constexpr const char* kMaxName = "Max";
    static constexpr const char* kCarriageName = "Carriage";
    static constexpr const char* kPivotName = "Pivot";
    static constexpr const char* kCentreName = "Centre";
    // How far back a hit target falls, degrees.
    static constexpr float kFallAngle = 82.0f;

    struct Paints {
        std::shared_ptr<engine::Material> main, second, centre, rail, dark;
    };

    // The target of `spot` under `parent`. `hitFx`: the splinters of a hit.
    static ShootingRangeTarget& Build(engine::Engine& engine, engine::Transform& parent,
                                      const BonusMapData::TargetSpot& spot, const Paints& paints, float fallTime,
                                      const Prefab& hitFx);
    // Splinters of `colour`, spawned from the pool where a shot lands.
    static Prefab HitFx(const BonusMapData::HitFx& look, engine::Color colour);
};

}  // namespace game
