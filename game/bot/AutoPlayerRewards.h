#pragma once

#include <string>

namespace game {

class AutoPlayerHand;
class MainScreen;
class UIPanel;
class UserData;

// The bot's part in the reward features, as a player takes them: the daily
// prize when its popup opens, the online gift when it is due (with the ad
// when one is ready), the offline gift. Each call books at most one tap.
class AutoPlayerRewards {
public:
    // A reward popup is on top: claims it, or closes it when nothing waits.
    // False for any other popup (and when nothing could be tapped).
    bool TapPopup(UIPanel& popup, AutoPlayerHand& hand);
    // On the lobby before PLAY: opens the online gift when it is due.
    bool OnMainScreen(MainScreen& screen, AutoPlayerHand& hand);

    // " daily=D skins=S": prizes claimed and skins owned, from the record.
    static std::string SummaryFields(const UserData& user);
};

}  // namespace game
