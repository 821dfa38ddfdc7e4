/*
 * Shows one milestone as reached or not, and on a claim marks it, calls the payer and pulses the
 * icon.
 */
#include "game/rewards/LuckyWheelProgressReward.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace game {

namespace {

constexpr float kPulseScale = 1.1f;
constexpr float kPulseTime = 0.1f;

}  // namespace

void LuckyWheelProgressReward::SetClaimed(bool isClaimed) {
    if (engine::GameObject* mark = claimed.get()) mark->SetActive(isClaimed);
}

void LuckyWheelProgressReward::Claim() {
    SetClaimed(true);
    engine::Transform* icon = rewardContainer.get();
    if (onClaim) onClaim(icon);
    if (!icon) return;
    // Resetting a pulse cut short matters because the yoyo returns to its starting scale: 1 to 1.1
    // and back in 0.2 s.
    engine::DOKill(*icon);
    icon->set_localScale(engine::Vector3::one());
    engine::DOScale(*icon, kPulseScale, kPulseTime).SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace game
