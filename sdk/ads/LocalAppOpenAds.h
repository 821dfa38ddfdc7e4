#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "sdk/ads/AppOpenAds.h"
#include "sdk/ads/LocalAppOpenAd.h"
#include "sdk/core/Lifetime.h"

namespace sdk {

class SdkContext;

// The app-open SDK played locally: a load answers after the settings' delay and fills
// by the rate of its ad unit (appOpen.unitFill, else appOpen.fill); offline it fails
// with a network error. The app-state notifier follows the engine's pause state.
class LocalAppOpenAds final : public AppOpenAds {
public:
    explicit LocalAppOpenAds(SdkContext& context);

    void Initialize(std::function<void()> onComplete) override;
    void SetAppStateListener(std::function<void(AppState)> listener) override {
        appStateListener_ = std::move(listener);
    }
    void Load(const std::string& adUnitId, AdOrientation orientation, const AdRequest& request,
              LoadCallback callback) override;

    // Main thread, once per frame: notices the application going to and from the background.
    void Tick();

    bool initialized() const { return initialized_; }
    // Every ad unit asked for, in order.
    const std::vector<std::string>& loadRequests() const { return loadRequests_; }

private:
    double FillOf(const std::string& adUnitId) const;

    SdkContext& context_;
    std::shared_ptr<LocalAppOpenAd::Service> service_;
    engine::Random loadRandom_;
    std::function<void(AppState)> appStateListener_;
    std::optional<bool> lastPaused_;
    bool initialized_ = false;
    std::vector<std::string> loadRequests_;
    Lifetime lifetime_;
};

}  // namespace sdk
