#pragma once

namespace game {

class GUIManager;

// Registers the reward features' panels (lucky wheel, chest room, leaderboard).
void RegisterRewardsTemplates(GUIManager& gui);

}  // namespace game
