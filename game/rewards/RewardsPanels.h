#pragma once

namespace game {

class GUIManager;

// Registers the reward features' panels: the daily reward, the online and
// offline gifts, the lucky wheel, the chest room and the leaderboard.
void RegisterRewardsPanels(GUIManager& gui);

}  // namespace game
