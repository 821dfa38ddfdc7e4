#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ConfettiFx;
class LevelProgress;
class MoneyClaimFx;
class MultiplierBar;
class ProgressionConfig;
class QoButton;

// The result screen of a won level: pays the reward (a plain claim, or a claim
// multiplied by the swinging bar for a rewarded ad; a player's first
// multiplied claim is free), advances the map-progress bar by one win,
// announces a newly opened map, then hands over to the gun-unlock screen and
// the next level (a bonus level after a win that opened a map, above level 1).
class VictoryScreen : public UIPanel {
public:
    static inline engine::Ref<VictoryScreen> Instance;

    static constexpr float kHighlightDelay = 0.5f;
    static constexpr float kHighlightFade = 0.5f;
    static constexpr float kHighlightScale = 1.1f;
    static constexpr float kHighlightScaleTime = 0.5f;
    static constexpr float kClaimButtonDelay = 3.0f;
    static constexpr float kNextLevelDelay = 2.5f;
    static constexpr const char* kMoreWinsText = "Win {0} more times to unlock next map!";
    static constexpr const char* kUnlockedText = "Next map unlocked!";
    static constexpr const char* kWinPlacement = "WinLevel";
    static constexpr const char* kClaimAdsPlacement = "ClaimMoneyAds";

    engine::Ref<LevelProgress> levelProgress;
    engine::Ref<engine::Text> progressDescription;
    engine::Ref<engine::Text> rewardValue;
    engine::Ref<engine::Text> multipliedRewardValue;
    engine::Ref<MultiplierBar> multiplierBar;
    // Dims the screen while the progress bar is highlighted.
    engine::Ref<engine::CanvasGroup> bgFade;
    engine::Ref<MoneyClaimFx> moneyClaimFx;
    // The plain claim.
    engine::Ref<QoButton> claimButton;
    // The multiplied claim.
    engine::Ref<QoButton> claimAdsButton;
    // On the multiplied claim: an ad is needed.
    engine::Ref<engine::GameObject> adsIcon;
    engine::Ref<ConfettiFx> confetti;

    static VictoryScreen* Show(int reward);
    static Prefab Layout(const ProgressionConfig& config);

    UiPanelType GetId() const override { return UiPanelType::VictoryScreen; }
    void OnDisappear() override;

    // Buttons; `spawn` is where the coins fly from (the default spot when null).
    void Claim(engine::Transform* spawn);
    void ClaimAds(engine::Transform* spawn);
    // The gun-unlock screen when a skin is in progress, then the next level.
    void NextLevel();
    // The progress highlight: dim, grow the bar, fill one win, shrink, undim.
    engine::Sequence UpdateProgress();

    int reward() const { return _reward; }
    bool isClaimed() const { return _isClaimed; }
    bool isNextMapUnlocked() const { return _isNextMapUnlocked; }

private:
    void Init(int reward);
    void Pay(int value, engine::Transform* spawn);
    void StopBar();
    void Continue();
    // The "_Bonus" marked level number of analytics.
    static std::string LevelParam();

    int _reward = 0;
    bool _isClaimed = false;
    // The reward has been paid out this showing.
    bool _paid = false;
    bool _isNextMapUnlocked = false;
};

}  // namespace game
