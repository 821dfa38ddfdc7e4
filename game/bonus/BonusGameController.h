#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/relay/Relay.h"
#include "game/core/Prefab.h"
#include "game/data/BonusLevelConfig.h"
#include "game/hunt/TargetRound.h"

namespace game {

class BonusMap;
class Target;

// Runs the shooting range: builds the bonus map, places the hunter, picks the
// targets, adds up the money of every target hit and declares victory when the
// last one falls. Played with the hunter's rig and the hunt play screen, without
// a role screen or a scan.
class BonusGameController : public TargetRound {
public:
    // Victory comes this long after the finishing hit.
    static constexpr float kVictoryDelay = 4.0f;

    static inline engine::Ref<BonusGameController> Instance;

    Prefab hunterPrefab;

    // The map named by the config, from the content folder of the game.
    void Init(const BonusLevelConfig& cfg);
    // The same with the map template given (tests, tools).
    void Init(const BonusLevelConfig& cfg, const Prefab& bonusMapTemplate);
    // Hub's OnGameStart: the play screen, one icon per target.
    void OnGameStart();
    // A shot hit `target`. `isLast`: it was the last target standing.
    void KillTarget(Target& target, bool isHeadShot, bool& isLast) override;

    // The targets still standing.
    const std::vector<engine::Ref<Target>>& Targets() const { return _targets; }
    // Money of the targets hit so far.
    int TotalReward() const { return _totalReward; }
    BonusMap* CurrentMap() const { return _map.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PickTargets(const BonusLevelConfig& cfg);
    void OnWin();

    engine::Ref<BonusMap> _map;
    std::vector<engine::Ref<Target>> _targets;
    int _totalReward = 0;
};

}  // namespace game
