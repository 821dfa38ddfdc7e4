#pragma once

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"
#include "game/data/RewardType.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The next tier's reward badge on the leaderboard: coins with their amount,
// or a gift.
class TierReward : public QoBehaviour {
public:
    engine::Ref<engine::GameObject> coin;
    engine::Ref<engine::GameObject> gift;
    engine::Ref<engine::Text> valueLabel;

    void InitCoin(int coinValue);
    void InitGift();
    // Pays the badge, saved at once: its coins, or for a gift the first money
    // gun skin the player lacks (else twice the largest chest prize).
    void ClaimReward();

    RewardType rewardType() const { return _rewardType; }
    int coinValue() const { return _coinValue; }

    static TierReward& Create(engine::Transform& parent);

private:
    RewardType _rewardType = RewardType::Coin;
    int _coinValue = 0;
};

}  // namespace game
