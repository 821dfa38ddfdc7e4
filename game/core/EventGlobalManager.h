#pragma once

#include "engine/math/Vector3.h"
#include "engine/relay/Relay.h"
#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"
#include "game/data/BulletTrailSkin.h"
#include "game/data/GunSkin.h"

namespace game {

// The game-wide event hub: one relay per game-wide event, so subsystems can
// announce and react without knowing each other, and the once-per-second tick
// that drives every countdown display. Lives in the Splash scene, across loads.
//
// Listeners that go away before the hub test EventGlobalManager::Instance()
// first: while the application quits the hub may already be gone.
class EventGlobalManager : public Singleton<EventGlobalManager> {
public:
    engine::Relay<> OnChangeName;
    engine::Relay<> OnFinishLoadScene;
    engine::Relay<> OnGameInited;
    engine::Relay<> OnStartLoadScene;
    engine::Relay<> OnUpdateSetting;
    // true: money was changed; false: a purchase was refused (counters redraw anyway).
    engine::Relay<bool> OnMoneyChange;
    engine::Relay<> OnEverySecondTick;
    // World position of the collected key.
    engine::Relay<engine::Vector3> OnCollectKey;
    engine::Relay<> OnGameStart;
    // true: the scope view is on.
    engine::Relay<bool> OnScoped;
    engine::Relay<> OnHiderKilled;
    engine::Relay<> OnLastShotStart;
    engine::Relay<> OnLastShotEnd;
    engine::Relay<> OnGunSkinUpdated;
    engine::Relay<> OnBulletTrailSkinUpdated;
    engine::Relay<GunSkin> OnSkinPreview;
    engine::Relay<BulletTrailSkin> OnBulletTrailSkinPreview;
    engine::Relay<> OnSelectGunSkinTab;
    engine::Relay<> OnSelectBulletTrailSkinTab;
    engine::Relay<> OnOpenShop;
    engine::Relay<> OnCloseShop;

    // Dispatches OnEverySecondTick now and then after every second of game
    // (scaled) time, for as long as the hub exists. The hub starts it itself.
    engine::Routine EverySecondTick();

protected:
    void Start() override;
};

}  // namespace game
