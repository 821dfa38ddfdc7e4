#pragma once

namespace game {

class GameEnvironment;

// Fills GameManager's service seams with the managers of this folder; the app calls it
// before the Splash scene loads.
class ServicesInstaller {
public:
    ServicesInstaller() = delete;

    static void Install(GameEnvironment& environment);
};

}  // namespace game
