#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MoneyTween;

// The coin fly-in of a reward: a handful of coins pop out at the spawn point,
// scatter, then fly to the money counter's icon. The whole reward is credited
// and saved the moment it is claimed, so a quit or a closed screen during the
// flight loses nothing; the coins only animate the counter, which shows each
// coin's share as it lands (a light vibration, the icon pulses). The shares
// add up to the whole reward: the last coin carries the remainder.
//
// The first coin lands about 1.4 s after it appears (grow 0.3 s, scatter
// 0.5 s, hold 0.1 s, fly 0.5 s), in game time.
class MoneyClaimFx : public QoBehaviour {
public:
    static constexpr int kDefaultLoops = 10;
    static constexpr float kDefaultInterval = 0.05f;
    static constexpr float kGrowTime = 0.3f;
    static constexpr float kScatterTime = 0.5f;
    static constexpr float kHoldTime = 0.1f;
    static constexpr float kFlyTime = 0.5f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseUpTime = 0.05f;
    static constexpr float kPulseDownTime = 0.1f;

    // The money counter's icon, where the coins land.
    engine::Ref<engine::Transform> moneyIcon;
    // The default spawn point (this object when not set).
    engine::Ref<engine::Transform> spawnTrans;
    // Corners of the box the coins scatter into.
    engine::Ref<engine::Transform> maxRdTrans;
    engine::Ref<engine::Transform> minRdTrans;
    // One flying coin (DefaultCoin() when empty).
    Prefab moneyIconPrefab;

    // The counter the coins land on (the icon's parent's when not set).
    engine::Ref<MoneyTween> counter;

    // Pays `value` at once, then flies `loops` coins, one every `interval` seconds, spawned at
    // `spawn` (the default spawn point when null; the scatter box moves along).
    void ClaimMoney(int value, engine::Transform* spawn, int loops = kDefaultLoops, float interval = kDefaultInterval);

    // How `value` splits into `loops` shares: equal integer shares, the last
    // one also taking the remainder.
    static std::vector<int> Shares(int value, int loops);
    // A coin picture for the fly-in.
    static Prefab DefaultCoin();
    // Coins spawned and not landed yet.
    int coinsInFlight() const { return _inFlight; }

protected:
    // Whatever the counter still holds back is shown: the coins are gone.
    void OnDisable() override;
    void OnDestroy() override;

private:
    MoneyTween* Counter();
    void ReleaseHeld();
    void SpawnCoin(int share, engine::Vector3 offset);
    void Land(int share, engine::GameObject& coin);
    void PulseIcon();
    engine::Transform& SpawnPoint();

    engine::Vector3 _maxRdPos;
    engine::Vector3 _minRdPos;
    engine::Vector3 _iconRestScale{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Transform> _pulsedIcon;
    engine::Ref<MoneyTween> _heldOn;
    int _inFlight = 0;
    int _held = 0;
};

}  // namespace game
