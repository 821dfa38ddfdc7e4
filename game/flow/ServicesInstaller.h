#pragma once

namespace game {

class AdManager;
class GameEnvironment;

// Fills GameManager's service seams with the managers of this folder; the app calls it
// before the Splash scene loads.
class ServicesInstaller {
public:
    ServicesInstaller() = delete;

    // Every seam, the first-run consent popup among them.
    static void Install(GameEnvironment& environment);
    // The ad manager's notices become the game's popups: PopupNotification,
    // PopupNoInternet and the interstitial notice PopupInterAdsNotif. Hooks already set
    // are kept. Done by the installed seams when the ads start.
    static void ConnectPopups(AdManager& ads);
};

}  // namespace game
