#pragma once

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace game {

class QoButton;

// The welcome-back gift: offered once, on the first main screen of a run,
// to a player above level 1 who was away at least offlineRewardMinSeconds.
// Pays offlineRewardValue, or offlineRewardAdsValue after a rewarded ad, at
// most once per opening, then closes.
class PopupOfflineReward : public UIPanel {
public:
    static inline engine::Ref<PopupOfflineReward> Instance;

    static constexpr const char* kClaimAdsPlacement = "ClaimOfflineRewardAds";

    engine::Ref<engine::Text> rewardValueTxt;
    engine::Ref<engine::Text> awayTxt;
    engine::Ref<QoButton> claimButton;
    engine::Ref<QoButton> claimAdsButton;

    // Whether a run whose player was away `awaySeconds` is offered the gift.
    static bool ShouldOffer(double awaySeconds, int minSeconds, int level);
    // On the first main screen of a run: queues the popup when it is due, so it
    // opens after any popup already up (the daily reward first). Later calls
    // do nothing.
    static void OfferOnce(engine::Engine& engine);
    static PopupOfflineReward* Show();
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupOfflineReward; }
    void OnDisappear() override;

    void Init();
    void Claim();
    void ClaimAds();

    double offlineSeconds() const { return _offlineSeconds; }
    bool claimed() const { return _claimed; }

private:
    void Pay(int value);

    double _offlineSeconds = 0.0;
    bool _claimed = false;
};

}  // namespace game
