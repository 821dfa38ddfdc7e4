#pragma once

#include <string>
#include <vector>

#include "game/bot/AutoPlayerAim.h"

namespace game {

class AutoPlayerHand;
class MainScreen;
class UIPanel;
class UserData;

// The bot's part with the reward features: it spins the free lucky wheel when
// one is ready and leaves the wheel once the turn has paid, and in the chest
// room it opens every chest its keys allow; it watches the leaderboard's climb
// and goes on.
class AutoPlayerWheel {
public:
    // On the main screen: opens the wheel when a free spin is ready, once per
    // level. True when it took the frame.
    bool MainScreenTick(MainScreen& main, AutoPlayerHand& hand);
    // `popup` is on top: handles the wheel (spin, wait, close), the chest room
    // (open, close) and the leaderboard (wait, continue). False for any other popup.
    bool PopupTick(UIPanel& popup, AutoPlayerHand& hand);

    // The level's key, when one is there, among what the bot may shoot.
    static void AddKeyAim(std::vector<AutoPlayerAim::AimPoint>& points);

    // " keys=K score=S spins=W" of a saved record (spins: the wheel's progress).
    static std::string FormatRewards(const UserData& user);

private:
    // The level (negative for its bonus level) the wheel was last tried on.
    int _triedOn = 0;
};

}  // namespace game
