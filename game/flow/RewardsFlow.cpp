/*
 * Notices a won level and holds its follow-ups back until the next main screen. Update sets
 * _afterWin and the score on the frame the victory screen appears; the mainScreenShown link then
 * calls OnMainScreen, which shows the leaderboard at once or, after opening the chest room, sets
 * _boardDue. In that second case Update shows the board when no popup is left on top.
 */
#include "game/flow/RewardsFlow.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/core/TuningCache.h"
#include "game/data/ConfigManager.h"
#include "game/hunt/HuntGameController.h"
#include "game/progression/MainScreen.h"
#include "game/progression/PopupGunReward.h"
#include "game/progression/ProgressionLink.h"
#include "game/progression/VictoryScreen.h"
#include "game/rewards/PopupChestRoom.h"
#include "game/rewards/PopupLeaderboard.h"
#include "game/rewards/RewardsLink.h"
#include "game/rewards/RewardsPanels.h"
#include "game/ui/GUIManager.h"

namespace game {

namespace {

// Null stands both for a panel that does not exist and for one that is hidden, so callers need a
// single test for "on screen".
template <class T>
T* Up(const engine::Ref<T>& instance) {
    T* panel = instance.get();
    return panel && panel->gameObject().activeInHierarchy() ? panel : nullptr;
}

}  // namespace

RewardsFlow& RewardsFlow::Install(GUIManager& gui) {
    RegisterRewardsPanels(gui);
    RewardsLink& link = gui.engine().Subsystem<RewardsLink>();
    link.showGunReward = [](GunSkin skin) { PopupGunReward::Show(skin); };
    // The prize is credited and saved already: the coins carry nothing.
    link.flyCoins = [](engine::Transform* spawn) {
        if (MainScreen* screen = MainScreen::Instance.get()) screen->ClaimMoney(spawn, 0);
    };
    RewardsFlow& flow = gui.gameObject().AddComponent<RewardsFlow>();
    flow._config = TuningCache<RewardsConfig>::Get(gui.engine());
    // The link may be called after this component is gone; the Ref then gives null and the call
    // does nothing.
    const engine::Ref<RewardsFlow> self(&flow);
    gui.engine().Subsystem<ProgressionLink>().mainScreenShown = [self] {
        if (RewardsFlow* f = self.get()) f->OnMainScreen();
    };
    return flow;
}

void RewardsFlow::Update() {
    // A victory screen only follows a won level; the round is still there to count.
    const bool victory = Up(VictoryScreen::Instance) != nullptr;
    // _victorySeen holds the previous frame's answer, so a screen that stays up for 200 frames
    // counts as one win and the score is taken once.
    if (victory && !_victorySeen) {
        _afterWin = true;
        _levelScore = LevelScore();
    }
    _victorySeen = victory;
    // The board after the chest room, once the main screen is clear again.
    if (!_boardDue || !Up(MainScreen::Instance)) return;
    GUIManager* gui = GUIManager::Instance();
    if (!gui || gui->GetTopPopup()) return;
    // Cleared before the board opens, so one win brings one board.
    _boardDue = false;
    PopupLeaderboard::Show(_levelScore);
}

// A hunt counts the round's total characters: 10 points per hider and 6 characters would give 60.
// A missing manager or controller gives 0.
int RewardsFlow::LevelScore() const {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return 0;
    switch (gm->currentGameMode) {
        case GameMode::Hunt: {
            const HuntGameController* round = HuntGameController::Instance.get();
            return round ? _config.scorePerHider * round->TotalCharacterCount() : 0;
        }
        case GameMode::Hide:
            return _config.scoreHideSurvived;
        case GameMode::Bonus: {
            const ConfigManager* cfg = ConfigManager::Instance();
            return cfg ? _config.scorePerTarget * cfg->gameCfg.mapCfgGroup.bonusLevelConfig.targetCount : 0;
        }
    }
    return 0;
}

// The flag is cleared first, so coming back to the main screen without a new win shows nothing.
void RewardsFlow::OnMainScreen() {
    if (!_afterWin) return;
    _afterWin = false;
    const GameManager* gm = GameManager::Instance();
    // The chest room is tried only with enough keys. If it cannot be shown, the board follows
    // immediately instead of waiting.
    if (gm && gm->data.user.KeyCount() >= PopupChestRoom::kMaxKeys && PopupChestRoom::Show()) {
        _boardDue = true;
        return;
    }
    PopupLeaderboard::Show(_levelScore);
}

}  // namespace game
