#pragma once

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class QoButton;

// The online gift: coins every onlineRewardInterval seconds of play in this
// run, claimed plain or tripled by a rewarded ad. Nothing of it is saved.
class PopupOnlineReward : public UIPanel {
public:
    static inline engine::Ref<PopupOnlineReward> Instance;

    static constexpr const char* kClaimAdsPlacement = "ClaimOnlineGiftAds";
    static constexpr int kAdsMultiplier = 3;
    static constexpr float kSwitchTime = 0.3f;

    engine::Ref<engine::Transform> claimableRoot;
    engine::Ref<engine::Transform> notClaimableRoot;
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::Text> rewardValueTxt;
    engine::Ref<QoButton> claimButton;
    engine::Ref<QoButton> claimAdsButton;

    // Seconds left, rounded half to even; negative once the gift is due.
    static int GetRemainTime(float lastClaimTime, float now, int interval);
    // By the game manager's timer and the game clock.
    static int GetRemainTime();
    // The countdown starts again now.
    static void ResetGiftTimer();
    static PopupOnlineReward* Show();
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupOnlineReward; }
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

    void Init();
    void UpdateTimer();
    void ShowGift(bool isInit);
    void HideGift(bool isInit);
    void Claim();
    void ClaimAds();

    bool claimable() const { return _claimable; }
    int rewardValue() const { return _rewardValue; }

private:
    void Switch(bool toClaimable, bool isInit);

    int _rewardValue = 0;
    bool _claimable = false;
    // This opening has paid (a second press in the same frame pays nothing).
    bool _paid = false;
};

}  // namespace game
