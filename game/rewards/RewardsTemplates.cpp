/*
 * Builds the template of each reward panel and registers it with the GUI manager under its own
 * panel type. The lucky wheel's template is built from the rewards config, which is read during
 * this call; the others need no input.
 */
#include "game/rewards/RewardsTemplates.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "game/core/GameEnvironment.h"
#include "game/rewards/PopupChestRoom.h"
#include "game/rewards/PopupDailyReward.h"
#include "game/rewards/PopupLeaderboard.h"
#include "game/rewards/PopupLuckyWheel.h"
#include "game/rewards/PopupOfflineReward.h"
#include "game/rewards/PopupOnlineReward.h"
#include "game/rewards/RewardsConfig.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterRewardsTemplates(GUIManager& gui) {
    gui.panelTemplates.Register(UiPanelType::PopupDailyReward, PopupDailyReward::Template());
    gui.panelTemplates.Register(UiPanelType::PopupOnlineReward, PopupOnlineReward::Template());
    gui.panelTemplates.Register(UiPanelType::PopupOfflineReward, PopupOfflineReward::Template());
    // With no GameEnvironment the config loader gets an empty path. The config is a local and ends
    // with this function.
    const GameEnvironment* env = gui.engine().FindSubsystem<GameEnvironment>();
    const RewardsConfig config = RewardsConfig::LoadOrDefault(env ? env->contentDir : std::filesystem::path());
    gui.panelTemplates.Register(UiPanelType::PopupLuckyWheel, PopupLuckyWheel::Template(config));
    gui.panelTemplates.Register(UiPanelType::PopupChestRoom, PopupChestRoom::Template());
    gui.panelTemplates.Register(UiPanelType::PopupLeaderboard, PopupLeaderboard::Template());
}

}  // namespace game
