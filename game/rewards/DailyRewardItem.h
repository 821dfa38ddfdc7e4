#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"
#include "game/data/GunSkin.h"
#include "game/data/RewardType.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GunSkinConfig;
class QoButton;

// One day's cell of the daily reward: a coin prize or a gun skin, claimable
// only on its day.
class DailyRewardItem : public QoBehaviour {
public:
    enum class Status { None = 0, NotClaimable = 1, Claimable = 2, Claimed = 3 };

    static constexpr const char* kSkinText = "SKIN";
    static constexpr float kPulseScale = 1.05f;
    static constexpr float kPulseTime = 0.5f;

    engine::Ref<QoButton> button;
    engine::Ref<engine::GameObject> coin;
    engine::Ref<engine::GameObject> gift;
    engine::Ref<engine::GameObject> claimed;
    engine::Ref<engine::GameObject> claimable;
    engine::Ref<engine::Text> coinVal;
    engine::Ref<engine::Image> skinIcon;
    RewardType type = RewardType::Coin;

    void InitCoin(int value, std::function<void()> onClaim);
    void InitGift(const GunSkinConfig& skinConfig, std::function<void()> onClaim);
    void SetStatus(Status status);
    // Pays the prize: only while claimable, so a second press pays nothing.
    void Claim();

    Status status() const { return _status; }
    int coinValue() const { return _coinValue; }
    GunSkin skinGift() const { return _skinGift; }

    // A cell titled "Day {day}"; the wide one for the last day.
    static DailyRewardItem& Create(engine::Transform& parent, int day, bool wide);

private:
    void ShowKind();

    std::function<void()> _onClaim;
    int _coinValue = 0;
    GunSkin _skinGift = GunSkin::Sniper1;
    Status _status = Status::None;
};

}  // namespace game
