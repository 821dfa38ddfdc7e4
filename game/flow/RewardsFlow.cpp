#include "game/flow/RewardsFlow.h"

#include "engine/core/Engine.h"
#include "game/progression/MainScreen.h"
#include "game/progression/PopupGunReward.h"
#include "game/rewards/RewardsLink.h"
#include "game/rewards/RewardsTemplates.h"
#include "game/ui/GUIManager.h"

namespace game {

void RewardsFlow::Install(GUIManager& gui) {
    RegisterRewardsTemplates(gui);
    RewardsLink& link = gui.engine().Subsystem<RewardsLink>();
    link.showGunReward = [](GunSkin skin) { PopupGunReward::Show(skin); };
    // The prize is credited and saved already: the coins carry nothing.
    link.flyCoins = [](engine::Transform* spawn) {
        if (MainScreen* screen = MainScreen::Instance.get()) screen->ClaimMoney(spawn, 0);
    };
}

}  // namespace game
