#pragma once

namespace engine {
class NavMeshAgent;
}

namespace game {

class NavMeshHelper {
public:
    NavMeshHelper() = delete;

    // False while the path is still pending; then whether the agent is within
    // its stopping distance of the destination.
    static bool IsDestinationReached(const engine::NavMeshAgent& agent);
};

}  // namespace game
