#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/AppOpenAd.h"
#include "sdk/ads/AppOpenAdTypes.h"

namespace sdk {

// The app-open ad SDK: start it, load an ad per ad unit, hear when the application
// comes back to the foreground. Called on the main thread; answers arrive on the
// main thread after the call has returned.
class AppOpenAds {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AppOpenAdError> error)>;

    virtual ~AppOpenAds() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    // The app-state notifier; setting it again replaces it.
    virtual void SetAppStateListener(std::function<void(AppState)> listener) = 0;
    // Answers with the ad, or with the error and no ad.
    virtual void Load(const std::string& adUnitId, AdOrientation orientation, const AdRequest& request,
                      LoadCallback callback) = 0;
};

}  // namespace sdk
