#pragma once

#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"
#include "sdk/remoteconfig/RemoteConfigTypes.h"

namespace game {

// Tuning values the server may change without a release. Defaults are registered, the
// server is asked once per start, the active values are copied, then the fetched set is
// activated: a server change reaches the game at the start after the one that fetched it.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
public:
    bool isReady = false;
    bool shouldShowAds = true;
    int configMaxDaySendRevenue = 1;
    float minValueRevenue = 0.1f;
    float interAdsShowInterval = 30.0f;
    float interAdsCooldown = 15.0f;
    float idleInterAdsShowInterval = 20.0f;

    // Registers the defaults and starts the fetch chain; called once by GameServices.
    void StartAsync();
    engine::Routine WaitForAsync();
    void FetchDataAsync();
    void FetchComplete(sdk::FetchTaskStatus fetchTask);

    bool fetcheCompleted() const { return _fetcheCompleted; }

private:
    // Ads switched off hide the banner at once and give up the opening ad.
    void ApplyAdsEnabled(bool enabled);

    bool _fetcheCompleted = false;
};

}  // namespace game
