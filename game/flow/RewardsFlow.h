#pragma once

namespace game {

class GUIManager;

// Wires the reward features into the game: their panels, and what they ask of
// the screens above them (the gun reward popup, the main screen's coin fly-in).
class RewardsFlow {
public:
    RewardsFlow() = delete;

    static void Install(GUIManager& gui);
};

}  // namespace game
