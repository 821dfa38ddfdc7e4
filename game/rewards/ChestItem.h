#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class QoButton;

// One chest of the chest room: closed and playable, opened, or revealed and locked.
class ChestItem : public QoBehaviour {
public:
    enum class RewardType { Coin = 0, Gift = 1 };

    engine::Ref<QoButton> chestButton;
    engine::Ref<engine::Transform> coin;
    engine::Ref<engine::Text> coinValue;
    engine::Ref<engine::Image> giftIcon;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    bool Claimed() const { return _claimed; }
    RewardType rewardType() const { return _rewardType; }
    int value() const { return _value; }

    void InitCoin(int value, std::function<void()> onClaim);
    void InitGift(std::function<void()> onClaim);
    // Opens the chest and runs its claim step.
    void Claim();
    // Closed and playable: pressable, opaque, no prize shown.
    void HideReward();
    // Revealed and locked: not pressable, half transparent, its prize shown.
    void PeekReward();

    static ChestItem& Create(engine::Transform& parent, int index);

private:
    void Prepare(std::function<void()> onClaim);
    void ShowPrize(bool grow);

    bool _claimed = false;
    std::function<void()> _onClaim;
    RewardType _rewardType = RewardType::Coin;
    int _value = 0;
};

}  // namespace game
