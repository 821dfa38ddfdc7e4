/*
 * Moves an object in a straight line towards a stored destination, one step per Update, and
 * records the distance left and the velocity for callers to read. SetDestination only stores the
 * goal and its distance; the moving happens in Update.
 */
#include "engine/ai/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Below this a frame or a distance counts as nothing.
constexpr float kEpsilon = 1e-6f;

}  // namespace

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    if (!hasPath_) pathPending_ = true;
    hasPath_ = true;
    remainingDistance_ = Vector3::Distance(transform().position(), target);
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    pathPending_ = false;
    remainingDistance_ = 0.0f;
    velocity_ = Vector3::zero();
}

void NavMeshAgent::Update() {
    // Cleared first, so every way out of Update that doesn't move reports standing still.
    velocity_ = Vector3::zero();
    if (!hasPath_) return;
    // The path is "computed" by the first update after it was asked for.
    pathPending_ = false;
    Transform& t = transform();
    const Vector3 from = t.position();
    const Vector3 toGoal = destination_ - from;
    const float distance = toGoal.magnitude();
    const float dt = engine().time().deltaTime();
    const float travel = distance - stoppingDistance_;
    if (!isStopped_ && travel > kEpsilon && dt > kEpsilon && speed_ > 0.0f) {
        // Capped at `travel` so it can't overshoot: 1.05 away with a stopping distance of 1, speed
        // 3.5 and dt 0.1, it moves 0.05, not 0.35.
        const float step = travel < speed_ * dt ? travel : speed_ * dt;
        const Vector3 direction = toGoal / distance;
        t.set_position(from + direction * step);
        velocity_ = direction * (step / dt);
        const Vector3 flat{direction.x, 0.0f, direction.z};
        // A nearly vertical direction gives no usable heading, so the rotation is kept.
        if (updateRotation_ && flat.sqrMagnitude() > kEpsilon) t.set_rotation(Quaternion::LookRotation(flat));
        remainingDistance_ = distance - step;
    } else {
        remainingDistance_ = distance;
    }
}

void NavMeshAgent::OnDisable() { velocity_ = Vector3::zero(); }

}  // namespace engine
