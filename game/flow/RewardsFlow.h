#pragma once

#include "game/core/QoBehaviour.h"
#include "game/rewards/RewardsConfig.h"

namespace game {

class GUIManager;

// Wires the reward features into the game: their panels, what they ask of the
// screens above them (the gun reward popup, the main screen's coin fly-in), and
// what follows a won level: on the next level's main screen, the chest room
// when the player holds three keys, then the leaderboard with the level's score.
class RewardsFlow : public QoBehaviour {
public:
    // Registers the panels and fills the links; the flow rides on the panel
    // manager's object, which lasts the whole run.
    static RewardsFlow& Install(GUIManager& gui);

    // A level was won and its follow-ups have not been shown yet.
    bool afterWinPending() const { return _afterWin; }

    // The main screen came up: the follow-ups of a won level, if one is due.
    void OnMainScreen();

protected:
    void Update() override;

private:
    // The leaderboard score of the level just won.
    int LevelScore() const;

    bool _victorySeen = false;
    bool _afterWin = false;
    bool _boardDue = false;
    int _levelScore = 0;
    RewardsConfig _config;
};

}  // namespace game
