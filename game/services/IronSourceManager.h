#pragma once

#include <string>

#include "game/core/Singleton.h"
#include "game/data/QoGameSetting.h"
#include "game/services/IMediationController.h"

namespace sdk {
struct ImpressionData;
}

namespace game {

// The adapter over the ad-mediation SDK: starts it, keeps one rewarded video, one
// interstitial and one bottom banner loaded, retries failed loads and passes the
// SDK's show, close and reward events back to AdManager.
class IronSourceManager : public Singleton<IronSourceManager>, public IMediationController {
public:
    static constexpr int RetryLoadAdsInterval = 1;

    // Copied from GameManager at Init when there is one; otherwise as set.
    QoGameSetting gameSetting;

    void Init() override;
    void OnStartWatchFullscreenAds() override;
    void OnFinishWatchFullscreenAds() override;
    bool IsInterstitialLoaded() override;
    void ShowInterstitial(const std::string& placement) override;
    bool IsRewardedAdLoaded() override;
    void ShowRewardedAd(const std::string& placement) override;
    bool IsBannerAdLoaded() override;
    void ShowBanner() override;
    void HideBanner() override;

    void LoadRewardAds();
    void LoadInterAds();
    void LoadBanner();
    void RetryLoadInterAds();
    void RetryLoadRewardAds();
    void RetryLoadBannerAds();
    void OnGetReward();
    void RegisterRewardAdsCallback();
    void RegisterInterstitialAdsCallback();
    void RegisterBannerAdsCallback();
    void RegisterRevenuePaidCallback();
    void SdkInitializationCompletedEvent();
    void OnImpressionDataReady(const sdk::ImpressionData* impressionData);

    const std::string& appKey() const { return _appKey; }
    bool isBannerLoaded() const { return _isBannerLoaded; }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    std::string _appKey;
    bool _isBannerLoaded = false;
};

}  // namespace game
