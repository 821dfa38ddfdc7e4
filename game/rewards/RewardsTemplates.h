#pragma once

namespace game {

class GUIManager;

// Registers the daily-reward, online-gift and offline-gift popups.
void RegisterRewardsTemplates(GUIManager& gui);

}  // namespace game
