#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/ads/AdMediationTypes.h"

namespace sdk {

// The ad-mediation SDK: rewarded videos, interstitials and a banner from several
// networks behind one app key, paid-impression records, the user's consent and the
// ad-quality monitor. Called on the main thread; every listener is called on the
// main thread, never from inside the call that caused it.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Listener slots: setting one again replaces it.
    virtual void SetInitializationCompletedListener(std::function<void()> listener) = 0;
    virtual void SetRewardedVideoListener(RewardedVideoListener listener) = 0;
    virtual void SetInterstitialListener(InterstitialListener listener) = 0;
    virtual void SetBannerListener(BannerListener listener) = 0;
    virtual void SetImpressionDataListener(std::function<void(const ImpressionData&)> listener) = 0;

    // Lets the SDK watch the connection and finish starting when it comes back.
    virtual void ShouldTrackNetworkState(bool track) = 0;
    // Starts the SDK; the initialisation-completed listener hears when it is ready.
    // An empty key is refused with an error and the SDK never starts.
    virtual void Init(const std::string& appKey) = 0;
    virtual bool initialized() const = 0;
    // The integration diagnostic: logs what the SDK finds.
    virtual void ValidateIntegration() = 0;

    // Whether ads may use personal data; remembered between runs.
    virtual void SetConsent(bool consent) = 0;
    virtual std::optional<bool> consent() const = 0;

    virtual void InitAdQuality(const std::string& appKey) = 0;
    virtual bool adQualityInitialized() const = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    // A loaded banner shows at once unless hidden.
    virtual void LoadBanner(const BannerSize& size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual BannerState banner() const = 0;

    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace sdk
