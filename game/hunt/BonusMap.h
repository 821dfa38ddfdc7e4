#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/hunt/Map.h"

namespace game {

class Target;

// The shooting range: a map with targets.
class BonusMap : public Map {
public:
    std::vector<engine::Ref<Target>> targets;

    const std::vector<engine::Ref<Target>>& Targets() const { return targets; }
};

}  // namespace game
