/*
 * Walks an object to a target through its navigation agent and tells listeners when it gets there.
 * GoTo or SetDestination stores the target, and Update tests for arrival while one is stored, so
 * the stored target is also the sign that a walk is under way. The stopping distance read in Awake
 * is the one each GoTo starts from.
 */
#include "game/hide/QoNavMeshAgent.h"

#include <utility>

#include "engine/ai/NavMeshAgent.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/hide/NavMeshHelper.h"

namespace game {

namespace {

// Listener slots of this component on OnDestinationReach.
constexpr int kRestoreSlot = 0;
constexpr int kCallerSlot = 1;

}  // namespace

void QoNavMeshAgent::Awake() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* a = agent.get()) _initStoppingDistance = a->stoppingDistance();
}

float QoNavMeshAgent::Speed() const {
    const engine::NavMeshAgent* a = agent.get();
    return a ? a->velocity().magnitude() : 0.0f;
}

void QoNavMeshAgent::SetDestination(engine::Transform* target) {
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    a->set_enabled(true);
    engine::Transform& to = target ? *target : transform();
    _currentTargetTrans = engine::Ref<engine::Transform>(to);
    a->SetDestination(to.position());
}

void QoNavMeshAgent::SetAgentEnable(bool enable) {
    if (engine::NavMeshAgent* a = agent.get()) a->set_enabled(enable);
}

void QoNavMeshAgent::GoTo(engine::Transform* target, std::function<void()> onDestinationReach, bool snapDestination) {
    SetDestination(target);
    OnDestinationReach.RemoveAll();
    engine::NavMeshAgent* a = agent.get();
    // Set back even here, because RemoveAll has just dropped the restoring listener of any snapped
    // walk that this call cuts short.
    if (a) a->set_stoppingDistance(_initStoppingDistance);
    if (snapDestination && a) {
        a->set_stoppingDistance(kSnapStoppingDistance);
        OnDestinationReach.AddOnceListener(this, kRestoreSlot, [this] {
            if (engine::NavMeshAgent* now = agent.get()) now->set_stoppingDistance(_initStoppingDistance);
        });
    }
    if (onDestinationReach) OnDestinationReach.AddOnceListener(this, kCallerSlot, std::move(onDestinationReach));
}

void QoNavMeshAgent::Update() {
    engine::NavMeshAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled()) return;
    engine::Transform* target = _currentTargetTrans.get();
    if (target && movingTarget) a->SetDestination(target->position());
    if (_currentTargetTrans && NavMeshHelper::IsDestinationReached(*a)) {
        // The target is cleared and the agent switched off before the dispatch, so a listener that
        // calls GoTo from here starts a new walk that the rest of this method does not undo.
        _currentTargetTrans = {};
        if (disableAgentWhenIdle) a->set_enabled(false);
        OnDestinationReach.Dispatch();
    }
}

void QoNavMeshAgent::OnDestroy() { engine().tweens().Kill(*this); }

}  // namespace game
