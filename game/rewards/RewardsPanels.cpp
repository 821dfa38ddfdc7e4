/*
 * Registers the layouts of the reward popups with the GUI manager, each under its own panel type,
 * so that a panel can be looked up by that type.
 */
#include "game/rewards/RewardsPanels.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "game/core/GameEnvironment.h"
#include "game/core/TuningCache.h"
#include "game/rewards/PopupChestRoom.h"
#include "game/rewards/PopupDailyReward.h"
#include "game/rewards/PopupLeaderboard.h"
#include "game/rewards/PopupLuckyWheel.h"
#include "game/rewards/PopupOfflineReward.h"
#include "game/rewards/PopupOnlineReward.h"
#include "game/rewards/RewardsConfig.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterRewardsPanels(GUIManager& gui) {
    gui.panelLayouts.Register(UiPanelType::PopupDailyReward, PopupDailyReward::Layout());
    gui.panelLayouts.Register(UiPanelType::PopupOnlineReward, PopupOnlineReward::Layout());
    gui.panelLayouts.Register(UiPanelType::PopupOfflineReward, PopupOfflineReward::Layout());
    // The wheel's layout is the one here that takes tuning values, so they are fetched for this
    // GUI's engine before it is built. Later changes to the tuning would need a new registration
    // if the layout copies them.
    const RewardsConfig& config = TuningCache<RewardsConfig>::Get(gui.engine());
    gui.panelLayouts.Register(UiPanelType::PopupLuckyWheel, PopupLuckyWheel::Layout(config));
    gui.panelLayouts.Register(UiPanelType::PopupChestRoom, PopupChestRoom::Layout());
    gui.panelLayouts.Register(UiPanelType::PopupLeaderboard, PopupLeaderboard::Layout());
}

}  // namespace game
