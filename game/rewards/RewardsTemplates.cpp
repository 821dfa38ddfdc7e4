#include "game/rewards/RewardsTemplates.h"

#include "game/rewards/PopupDailyReward.h"
#include "game/rewards/PopupOfflineReward.h"
#include "game/rewards/PopupOnlineReward.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterRewardsTemplates(GUIManager& gui) {
    gui.panelTemplates.Register(UiPanelType::PopupDailyReward, PopupDailyReward::Template());
    gui.panelTemplates.Register(UiPanelType::PopupOnlineReward, PopupOnlineReward::Template());
    gui.panelTemplates.Register(UiPanelType::PopupOfflineReward, PopupOfflineReward::Template());
}

}  // namespace game
