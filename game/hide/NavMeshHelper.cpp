/*
 * Tests arrival by remaining distance, which is consulted only once the path is no longer pending.
 */
#include "game/hide/NavMeshHelper.h"

#include "engine/ai/NavMeshAgent.h"

namespace game {

bool NavMeshHelper::IsDestinationReached(const engine::NavMeshAgent& agent) {
    if (agent.pathPending()) return false;
    return agent.remainingDistance() <= agent.stoppingDistance();
}

}  // namespace game
