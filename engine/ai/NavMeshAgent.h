#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// A walker that heads straight for its destination at `speed`, with no mesh and
// no obstacles, and stops `stoppingDistance` short of it. Its Update moves its
// object's transform (and turns it to face the way it goes, with updateRotation).
//
// A fresh path (SetDestination without one) reads as pending until the agent's
// next update; a new destination for a path already walked is taken at once, so
// following a moving target never leaves the path pending. remainingDistance is
// the straight distance left, as of the last SetDestination or update.
class NavMeshAgent : public Component {
public:
    // Metres per second; negative speeds are kept at 0.
    float speed() const { return speed_; }
    void set_speed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }
    // How short of the destination it stops; negative values are kept at 0.
    float stoppingDistance() const { return stoppingDistance_; }
    void set_stoppingDistance(float distance) { stoppingDistance_ = distance > 0.0f ? distance : 0.0f; }
    bool updateRotation() const { return updateRotation_; }
    void set_updateRotation(bool update) { updateRotation_ = update; }
    // Stopped agents keep their path but do not move.
    bool isStopped() const { return isStopped_; }
    void set_isStopped(bool stopped) { isStopped_ = stopped; }

    // Starts a path to `target` (replacing any other). Always succeeds: there is nothing in the way.
    bool SetDestination(const Vector3& target);
    // Forgets the path: no destination, nothing pending, standing still.
    void ResetPath();

    const Vector3& destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return pathPending_; }
    // Distance left to the destination as of the last update; 0 without a path.
    float remainingDistance() const { return remainingDistance_; }
    // World velocity of the last update; zero when standing.
    const Vector3& velocity() const { return velocity_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    float speed_ = 3.5f;
    float stoppingDistance_ = 0.0f;
    bool updateRotation_ = true;
    bool isStopped_ = false;
    Vector3 destination_{};
    bool hasPath_ = false;
    bool pathPending_ = false;
    float remainingDistance_ = 0.0f;
    Vector3 velocity_{};
};

}  // namespace engine
