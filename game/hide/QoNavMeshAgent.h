#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/relay/Relay.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

// Walks its object to a target through the navigation agent beside it and
// reports arrival once per destination.
class QoNavMeshAgent : public QoBehaviour {
public:
    // How close GoTo with snapDestination brings the walker.
    static constexpr float kSnapStoppingDistance = 0.1f;

    // The agent of the same object; found there on Awake when left empty.
    engine::Ref<engine::NavMeshAgent> agent;
    // Switch the agent off once it has arrived.
    bool disableAgentWhenIdle = false;
    // Follow a target that moves: the destination is renewed every frame.
    bool movingTarget = false;
    engine::Relay<> OnDestinationReach;

    // Magnitude of the agent's velocity; 0 without an agent.
    float Speed() const;
    // Agent on, heading for `target` (this object when none).
    void SetDestination(engine::Transform* target);
    void SetAgentEnable(bool enable);
    // SetDestination, then only `onDestinationReach` (once) is told of the
    // arrival. With snapDestination the walker comes within
    // kSnapStoppingDistance and the usual stopping distance is back on arrival.
    void GoTo(engine::Transform* target, std::function<void()> onDestinationReach, bool snapDestination);

    engine::Transform* CurrentTarget() const { return _currentTargetTrans.get(); }
    float InitStoppingDistance() const { return _initStoppingDistance; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Transform> _currentTargetTrans;
    float _initStoppingDistance = 0.0f;
};

}  // namespace game
