#include "game/flow/RewardsFlow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/progression/MainScreen.h"
#include "game/progression/PopupGunReward.h"
#include "game/progression/ProgressionLink.h"
#include "game/progression/VictoryScreen.h"
#include "game/rewards/PopupChestRoom.h"
#include "game/rewards/RewardsLink.h"
#include "game/rewards/RewardsTemplates.h"
#include "game/ui/GUIManager.h"

namespace game {

namespace {

template <class T>
T* Up(const engine::Ref<T>& instance) {
    T* panel = instance.get();
    return panel && panel->gameObject().activeInHierarchy() ? panel : nullptr;
}

}  // namespace

RewardsFlow& RewardsFlow::Install(GUIManager& gui) {
    RegisterRewardsTemplates(gui);
    RewardsLink& link = gui.engine().Subsystem<RewardsLink>();
    link.showGunReward = [](GunSkin skin) { PopupGunReward::Show(skin); };
    // The prize is credited and saved already: the coins carry nothing.
    link.flyCoins = [](engine::Transform* spawn) {
        if (MainScreen* screen = MainScreen::Instance.get()) screen->ClaimMoney(spawn, 0);
    };
    RewardsFlow& flow = gui.gameObject().AddComponent<RewardsFlow>();
    const engine::Ref<RewardsFlow> self(&flow);
    gui.engine().Subsystem<ProgressionLink>().mainScreenShown = [self] {
        if (RewardsFlow* f = self.get()) f->OnMainScreen();
    };
    return flow;
}

void RewardsFlow::Update() {
    // A victory screen only follows a won level.
    const bool victory = Up(VictoryScreen::Instance) != nullptr;
    if (victory && !_victorySeen) _afterWin = true;
    _victorySeen = victory;
}

void RewardsFlow::OnMainScreen() {
    if (!_afterWin) return;
    _afterWin = false;
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->data.user.KeyCount() >= PopupChestRoom::kMaxKeys) PopupChestRoom::Show();
}

}  // namespace game
