#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/text/DateTime.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Random;
class Sprite;
class SpriteFactory;
class Text;
class Transform;
}  // namespace engine

namespace game {

class LuckyWheelProgress;
class QoButton;
class RewardsConfig;
class WheelItem;

// The lucky wheel: eight segments of money and at most one gun skin, a free
// spin every freeSpinInterval seconds, more spins for a rewarded ad, and a bar
// of ten spins with milestone rewards.
//
// A spin's prize is paid when the wheel stops. Closing the popup meanwhile
// waits for that; anything that takes the popup down mid-turn (a scene load,
// the app leaving) finishes the turn at once, so no spin goes without its prize.
class PopupLuckyWheel : public UIPanel {
public:
    static inline engine::Ref<PopupLuckyWheel> Instance;

    static constexpr int kItemCount = 8;
    static constexpr int kProgressCycle = 10;
    static constexpr float kSegmentDegrees = 45.0f;
    static constexpr float kSpinSeconds = 5.0f;
    static constexpr const char* kSpinText = "Spin";
    static constexpr const char* kAdPlacement = "SpinLuckyWheelAds";

    std::vector<engine::Ref<WheelItem>> wheelItems;
    engine::Ref<engine::Transform> spin;
    engine::Ref<QoButton> spinBtn;
    engine::Ref<engine::Text> spinBtnLabel;
    engine::Ref<QoButton> spinAdsBtn;
    // Percent.
    float giftRate = 10.0f;
    engine::Ref<LuckyWheelProgress> luckyWheelProgress;

    static PopupLuckyWheel* Show();
    static Prefab Layout(const RewardsConfig& config);

    UiPanelType GetId() const override { return UiPanelType::PopupLuckyWheel; }
    void OnDisappear() override;
    // While the wheel turns, the popup closes once the prize is paid.
    void Close() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

    void FreeSpin();
    void SpinAds();
    void UpdateSpinBtn();

    // Seconds until the next free spin; negative once it is ready.
    static int GetRemainTime();
    // freeSpinInterval - whole seconds from `lastFreeSpin` to `now`, an elapsed
    // time past the 32-bit range counting as the largest 32-bit value.
    static int GetRemainTime(engine::DateTime lastFreeSpin, engine::DateTime now, int freeSpinInterval);
    // The segment a spin stops on: the gift index with giftRate percent chance,
    // else any other index.
    static int DrawResult(engine::Random& random, int giftIndex, float giftRate, int itemCount = kItemCount);
    // The wheel's final z angle for stopping on segment `k` after `turns` whole turns.
    static float StopAngle(int k, int turns, int itemCount = kItemCount);

    // The wheel's face, painted anew.
    static std::shared_ptr<const engine::Sprite> FaceSprite(engine::SpriteFactory& sprites);

    bool isSpinning() const { return _isSpinning; }
    int giftRewardIndex() const { return _giftRewardIndex; }
    // The segment of the last spin; -1 before any.
    int resultIndex() const { return _resultIndex; }

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Init();
    void InitItems();
    void Spin();
    void EndSpin();
    void FinishTurnNow();

    bool _isSpinning = false;
    bool _closeAfterSpin = false;
    int _giftRewardIndex = 0;
    int _resultIndex = -1;
};

}  // namespace game
