#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/core/SimplePool.h"

namespace game {

// Marks a copy made by a SimplePool and names the pool that owns it.
class PoolMember : public engine::Component {
public:
    // Empty once the pool has been cleared.
    std::weak_ptr<SimplePool::Pool> myPool;
};

}  // namespace game
