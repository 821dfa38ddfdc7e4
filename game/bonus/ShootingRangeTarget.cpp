/*
 * Runs one range target from its first frame to its fall. Start makes the random draws and Setup
 * applies them, choosing the clip and writing the reward to the Target. GetHit swaps in the fall,
 * while the hub's last-shot events stop and resume whatever clip is playing. These paths share the
 * clip player's speed, with _currentSpeed holding the value to resume at.
 */
#include "game/bonus/ShootingRangeTarget.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameLayer.h"
#include "game/core/HubGuard.h"
#include "game/core/Utils.h"
#include "game/data/TypeSound.h"
#include "game/hunt/Target.h"
#include "game/ui/AudioAssistant.h"

namespace game {

int ShootingRangeTarget::RewardFor(int baseRewardValue, float r) {
    const double value = (static_cast<double>(r) * 0.5 + 1.0) * static_cast<double>(baseRewardValue);
    // To the nearest whole number, a half to the even neighbour: 7.5 -> 8, 4.5 -> 4.
    const double below = std::floor(value);
    const double rest = value - below;
    double rounded = rest > 0.5 ? below + 1.0 : below;
    // An exact half was left rounded down above; only an odd lower neighbour is raised, so 17.5
    // becomes 18 and 12.5 stays 12.
    if (rest == 0.5 && std::fmod(below, 2.0) != 0.0) rounded = below + 1.0;
    return static_cast<int>(rounded);
}

void ShootingRangeTarget::Start() {
    engine::Random& random = engine().random();
    const bool isMoving = random.Range(0, 2) == 1;
    const float r = random.Range(kMinSpeed, kMaxSpeed);
    // A moving target skips this draw, so it takes one number fewer from the engine's random
    // stream.
    const float u = isMoving ? 0.0f : random.Range(0.0f, 1.0f);
    Setup(isMoving, r, u);
}

void ShootingRangeTarget::Setup(bool isMoving, float r, float u) {
    _isMoving = isMoving;
    _speedFactor = r;
    if (isMoving) {
        // The factor scales the clip's speed: a lap of 6 seconds takes 4 at r = 1.5.
        Play(moving, r);
    } else {
        if (engine::Transform* body = targetTrans.get(); body && min && max) {
            // World positions take in the target's own placement and rotation. With u = 0.25 the
            // body stands a quarter of the way from min to max.
            const engine::Vector3 from = min->position();
            body->set_position(from + (max->position() - from) * u);
        }
        Play(idle, 1.0f);
    }
    // The factor r counts for a standing target too, though it never shows as movement.
    if (Target* t = target.get()) t->rewardValue = RewardFor(baseRewardValue, r);
}

void ShootingRangeTarget::Play(const std::shared_ptr<const engine::AnimationClip>& clip, float speed) {
    engine::ClipPlayer* player = soloAnimation.get();
    if (!player) return;
    player->set_speed(speed);
    if (clip) player->Play(clip);
}

void ShootingRangeTarget::GetHit() {
    _isHit = true;
    // A hit during the freeze must not bring the slide's speed back: after a freeze at 1.3,
    // OnLastShotEnd then resumes the fall at 1.
    _currentSpeed = 1.0f;
    Play(killed, 1.0f);
    AudioAssistant::Shot(TypeSound::Reward);
    // Down is down: a second shot at the fallen board is a shot at scenery.
    if (engine::Transform* body = targetTrans.get()) Utils::ChangeLayersRecursively(*body, GameLayer::DeadCharacter());
}

void ShootingRangeTarget::OnLastShotStart() {
    engine::ClipPlayer* player = soloAnimation.get();
    if (!player) return;
    // Read before the speed is zeroed, since OnLastShotEnd has no other record of it.
    _currentSpeed = player->speed();
    player->set_speed(0.0f);
}

void ShootingRangeTarget::OnLastShotEnd() {
    if (engine::ClipPlayer* player = soloAnimation.get()) player->set_speed(_currentSpeed);
}

void ShootingRangeTarget::OnEnable() {
    if (EventGlobalManager* hub = Evm()) {
        hub->OnLastShotStart.AddListener(this, &ShootingRangeTarget::OnLastShotStart);
        hub->OnLastShotEnd.AddListener(this, &ShootingRangeTarget::OnLastShotEnd);
    }
}

// Removes the same two listeners that OnEnable adds; keep the pairs matched, or the hub goes on
// calling a disabled target.
void ShootingRangeTarget::OnDisable() {
    // While the application quits the hub may be gone already.
    if (EventGlobalManager* hub = HubGuard::Existing(engine())) {
        hub->OnLastShotStart.RemoveListener(this, &ShootingRangeTarget::OnLastShotStart);
        hub->OnLastShotEnd.RemoveListener(this, &ShootingRangeTarget::OnLastShotEnd);
    }
}

}  // namespace game
