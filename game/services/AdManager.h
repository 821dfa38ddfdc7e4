#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/services/AdsNetwork.h"

namespace game {

class AppOpenAdManager;
class InterAdsCountdown;
class IMediationController;
class IronSourceManager;

// The one door for rewarded videos, interstitials and the banner: applies the remote ads
// switch, readiness, the interstitial cooldown and the countdown notice, then hands the
// request to the mediation controller.
class AdManager : public Singleton<AdManager> {
public:
    using Action = std::function<void()>;

    static constexpr int kInterNoticeSeconds = 2;
    static constexpr float kNoVideoNoticeSeconds = 3.0f;
    static constexpr const char* kNoRewardVideoText = "No reward video available! Try again later.";

    AdsNetwork network = AdsNetwork::IronSource;
    engine::Ref<IronSourceManager> ironSource;
    engine::Ref<AppOpenAdManager> appOpenAdManager;
    Action onStartFullscreenAds;
    Action onFinishFullscreenAds;
    Action onGetRewardedAds;

    // Seams to the panels: PopupNotification.Show(message, seconds), PopupNoInternet.Show()
    // and PopupInterAdsNotif.Show(onClose, seconds); ServicesInstaller::ConnectPopups fills
    // them. Empty notices log; without the notice popup the countdown runs bare on this
    // object (StartInterCountdown).
    std::function<void(const std::string& message, float seconds)> showNotification;
    std::function<void()> showNoInternet;
    std::function<void(Action onClose, int seconds)> showInterNotice;

    void Init();
    void RegisterCallback(Action onStartAds, Action onFinishAds, Action onGetReward);
    bool IsInterstitialAdReady();
    bool IsRewardAdReady();
    bool IsBannerAdReady();
    bool ShowRewardedAds(const std::string& placement, Action onGetReward = {}, Action onStart = {},
                         Action onFinish = {});
    bool ShowInterstitialAd(const std::string& placement, bool notif, Action onStart = {}, Action onFinish = {});
    bool ShowInterstitialAdWithCooldown(const std::string& placement, bool notif, Action onStart = {},
                                        Action onFinish = {});
    void ShowExtraFeatureCloseInter();
    bool ShowBanner();
    void HideBanner();

    bool IsWatchingFullscreenAds() const { return _isWatchingFullscreenAds; }
    void SetIsWatchingFullscreenAds(bool watching) { _isWatchingFullscreenAds = watching; }
    float lastTimeShowInter() const { return _lastTimeShowInter; }
    // A rewarded, interstitial or app-open ad covers the game now.
    bool IsFullscreenAdShowing() const;
    // Stamps the real time at which a full-screen ad of any kind went away.
    void NoteFullscreenAdClosed();
    // 0 until the first one has closed.
    float lastTimeCloseFullscreenAd() const { return _lastTimeCloseFullscreenAd.value_or(0.0f); }
    // No full-screen ad is up, and none closed within interAdsCooldown real seconds:
    // no interstitial at all otherwise, so two never play back to back.
    bool FullscreenAdsAllowInter() const;
    // That, and more than interAdsCooldown since the last interstitial started.
    bool InterCooldownPassed() const;
    // The countdown without a notice popup: `onClose` runs when it ends, unless cancelled
    // through interCountdown().
    void StartInterCountdown(Action onClose, int seconds);
    // The bare countdown, once a noticed interstitial has used it; cancel it through here.
    InterAdsCountdown* interCountdown() const;
    // The active controller; none when the selected network has no controller.
    IMediationController* mediationController() const;

protected:
    void Awake() override;

private:
    void ShowInterstitialStep(const std::string& placement);

    bool _isWatchingFullscreenAds = false;
    float _lastTimeShowInter = 0.0f;
    std::optional<float> _lastTimeCloseFullscreenAd;
};

}  // namespace game
