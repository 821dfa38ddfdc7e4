/*
 * Finds an engine's link; callers test the result for null.
 */
#include "game/rewards/RewardsLink.h"

#include "engine/core/Engine.h"

namespace game {

RewardsLink* RewardsLink::Find(engine::Engine& engine) { return engine.FindSubsystem<RewardsLink>(); }

}  // namespace game
