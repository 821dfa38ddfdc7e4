/*
 * Runs one round at the shooting range, from building the map to the victory screen. Init must
 * come first, since it creates the map, the hunter and the list of picked targets; the hub's
 * game-start event then opens the play screen with that list's size. Hits arrive through
 * KillTarget, which shrinks the list and adds up the reward, and the hit that empties it schedules
 * the win.
 */
#include "game/bonus/BonusGameController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/bonus/BonusMapTemplates.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameEnvironment.h"
#include "game/core/HubGuard.h"
#include "game/core/Utils.h"
#include "game/hunt/BonusMap.h"
#include "game/hunt/Hunter.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/LevelSetup.h"
#include "game/hunt/PlayScreen.h"
#include "game/hunt/Target.h"
#include "game/progression/MainScreen.h"
#include "game/progression/VictoryScreen.h"

namespace game {

void BonusGameController::Awake() {
    Instance = this;
    TargetRound::Instance = this;
    if (EventGlobalManager* hub = Evm()) hub->OnGameStart.AddListener(this, &BonusGameController::OnGameStart);
}

void BonusGameController::OnDestroy() {
    // Each slot is cleared only while it still points here, so a controller that has since taken
    // it over stays registered.
    if (Instance == this) Instance.reset();
    if (TargetRound::Instance == this) TargetRound::Instance.reset();
    // While the application quits the hub may be gone already.
    if (EventGlobalManager* hub = HubGuard::Existing(engine()))
        hub->OnGameStart.RemoveListener(this, &BonusGameController::OnGameStart);
}

void BonusGameController::Init(const BonusLevelConfig& cfg) {
    const GameEnvironment* env = GameEnvironment::Current();
    if (!env) {
        engine::Log::Error("[BonusGameController] no game environment: the range stays empty");
        return;
    }
    const Prefab mapTemplate = BonusMapTemplates::Get(env->contentDir, cfg.bonusMapPrefab);
    if (!mapTemplate) return;  // the templates said why
    Init(cfg, mapTemplate);
}

void BonusGameController::Init(const BonusLevelConfig& cfg, const Prefab& bonusMapTemplate) {
    _map = LevelSetup::CreateMap<BonusMap>(engine(), bonusMapTemplate, "BonusGameController", "BonusMap");
    if (!_map) return;
    _map->SetupEnvironment(cfg.isNightMap);
    LevelSetup::AimPlayerView(LevelSetup::SpawnHunter(engine(), hunterPrefab, *_map), *_map);

    // The picked targets are a subset of the map's, so all are switched off first and the picked
    // ones back on. In the other order the picked ones would end up hidden.
    PickTargets(cfg);
    _totalReward = 0;
    for (const engine::Ref<Target>& t : _map->Targets())
        if (Target* target = t.get()) target->gameObject().SetActive(false);
    for (const engine::Ref<Target>& t : _targets)
        if (Target* target = t.get()) target->gameObject().SetActive(true);

    if (!MainScreen::Show()) engine::Log::Warning("[BonusGameController] the main screen could not open");
}

void BonusGameController::PickTargets(const BonusLevelConfig& cfg) {
    _targets.clear();
    std::vector<engine::Ref<Target>> candidates;
    // Empty refs and repeats are left out: a target listed twice could be picked twice, and one
    // hit removes just one entry from _targets.
    for (const engine::Ref<Target>& t : _map->Targets())
        if (t && std::find(candidates.begin(), candidates.end(), t) == candidates.end()) candidates.push_back(t);
    _targets = Utils::PickRandom(candidates, cfg.targetCount);
}

// The count is taken when the event fires, so _targets must already be filled by then.
void BonusGameController::OnGameStart() { PlayScreen::Show(static_cast<int>(_targets.size()), true); }

// A target that is not in the list, such as one already hit, pays nothing and is never the last,
// but the signals still go out. With two targets worth 10 and 20, the first hit gives a total of
// 10, the second 30 with isLast true.
void BonusGameController::KillTarget(Target& target, bool isHeadShot, bool& isLast) {
    isLast = false;
    const auto it = std::find(_targets.begin(), _targets.end(), &target);
    if (it != _targets.end()) {
        _totalReward += target.rewardValue;
        _targets.erase(it);
        isLast = _targets.empty();
    }
    // Sent after the list and total are updated, so listeners that read them see the state after
    // this hit.
    if (isHeadShot) onHeadShot.Dispatch();
    onTargetKill.Dispatch();
    if (isLast) {
        // The controller may be destroyed during the delay, so the callback holds a Ref and tests
        // it before use.
        const engine::Ref<BonusGameController> self(this);
        engine()
            .tweens()
            .DelayedCall(kVictoryDelay,
                         [self] {
                             if (self) self->OnWin();
                         })
            .SetTarget(*this);
    }
}

void BonusGameController::OnWin() { VictoryScreen::Show(_totalReward); }

}  // namespace game
