#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DailyRewardItem;
class QoButton;

// The daily reward: seven cells along a never-resetting cycle, one prize per
// calendar day; a rewarded ad skips the wait.
class PopupDailyReward : public UIPanel {
public:
    static inline engine::Ref<PopupDailyReward> Instance;

    static constexpr const char* kSkipPlacement = "SkipDailyRewardDay";

    std::vector<engine::Ref<DailyRewardItem>> dailyRewardItems;
    engine::Ref<engine::GameObject> claimable;
    engine::Ref<engine::GameObject> notClaimable;
    engine::Ref<engine::Text> timer;
    engine::Ref<QoButton> skipButton;

    // A prize is waiting, by the game's clock and record.
    static bool IsClaimable();
    // Whole seconds to the next local midnight.
    static int GetRemainTime();
    static PopupDailyReward* Show();
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupDailyReward; }
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

    void Init();
    void UpdateTimer();
    void OnClaimed();
    void SkipDay();
};

}  // namespace game
