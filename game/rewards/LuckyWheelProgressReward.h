#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// One milestone of the wheel's progress bar: its reward icon and the mark
// shown once it is reached.
class LuckyWheelProgressReward : public QoBehaviour {
public:
    engine::Ref<engine::Transform> rewardContainer;
    engine::Ref<engine::GameObject> claimed;
    // Pays the milestone; given the reward icon to fly coins from.
    std::function<void(engine::Transform* spawn)> onClaim;

    void SetClaimed(bool isClaimed);
    // Pays at once (a prize is saved the moment it is earned), then marks the
    // milestone and pulses its icon.
    void Claim();
};

}  // namespace game
