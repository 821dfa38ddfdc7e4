/*
 * Decides whether an ad may show and passes the request to the mediation controller. Rewarded
 * videos and interstitials store the caller's callbacks in one shared set of slots before they
 * start. An interstitial can wait behind a countdown and is checked again when that ends. Two
 * timestamps pace the interstitials: when the last one started and when a full-screen ad last
 * closed.
 */
#include "game/services/AdManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/InterAdsCountdown.h"
#include "game/services/IronSourceManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/ServiceSdk.h"
#include "sdk/Sdk.h"

namespace game {

namespace {

// In seconds; 15 applies while there is no RemoteConfigManager instance.
float InterCooldown() {
    const RemoteConfigManager* remote = RemoteConfigManager::Instance();
    return remote ? remote->interAdsCooldown : 15.0f;
}

}  // namespace

void AdManager::Awake() {
    Singleton::Awake();
    // Max has no controller here: with it selected no ads show.
    if (network == AdsNetwork::IronSource && !ironSource) ironSource = IronSourceManager::Instance();
}

IMediationController* AdManager::mediationController() const {
    // An unset ironSource also gives null here, so callers test the result.
    return network == AdsNetwork::IronSource ? static_cast<IMediationController*>(ironSource.get()) : nullptr;
}

InterAdsCountdown* AdManager::interCountdown() const { return GetComponent<InterAdsCountdown>(); }

void AdManager::Init() {
    if (IMediationController* c = mediationController()) c->Init();
}

// There is one slot per callback, so a new ad replaces the callbacks of the one before.
void AdManager::RegisterCallback(Action onStartAds, Action onFinishAds, Action onGetReward) {
    onStartFullscreenAds = std::move(onStartAds);
    onFinishFullscreenAds = std::move(onFinishAds);
    onGetRewardedAds = std::move(onGetReward);
}

bool AdManager::IsInterstitialAdReady() {
    IMediationController* c = mediationController();
    return c && c->IsInterstitialLoaded();
}

bool AdManager::IsRewardAdReady() {
    IMediationController* c = mediationController();
    return c && c->IsRewardedAdLoaded();
}

bool AdManager::IsBannerAdReady() {
    IMediationController* c = mediationController();
    return c && c->IsBannerAdLoaded();
}

// True only when a video was handed to the controller. False does not mean no reward: with ads
// switched off onGetReward has already run, while onStart and onFinish are not called.
bool AdManager::ShowRewardedAds(const std::string& placement, Action onGetReward, Action onStart, Action onFinish) {
    if (!GameManager::EnableAds()) {
        // Ads switched off remotely: the reward is free.
        if (onGetReward) onGetReward();
        return false;
    }
    if (IsRewardAdReady()) {
        RegisterCallback(std::move(onStart), std::move(onFinish), std::move(onGetReward));
        // Cannot be null here, because IsRewardAdReady is false without a controller.
        IMediationController* c = mediationController();
        c->OnStartWatchFullscreenAds();
        c->ShowRewardedAd(placement);
        return true;
    }
    if (GameManager::NetworkAvailable()) {
        if (showNotification)
            showNotification(kNoRewardVideoText, kNoVideoNoticeSeconds);
        else
            engine::Log::Info(kNoRewardVideoText);
    } else if (showNoInternet) {
        showNoInternet();
    } else {
        engine::Log::Info("No internet");
    }
    AnalyticManager::LogEvent("monetize_novideo_rewarded");
    return false;
}

bool AdManager::IsFullscreenAdShowing() const {
    const sdk::Sdk* services = ServiceSdk::Of(engine());
    if (services && services->fullScreenAdUp()) return true;
    const AppOpenAdManager* aoa = appOpenAdManager.get();
    return aoa && aoa->isShowingAoa();
}

void AdManager::NoteFullscreenAdClosed() { _lastTimeCloseFullscreenAd = engine().time().realtimeSinceStartup(); }

bool AdManager::FullscreenAdsAllowInter() const {
    if (IsFullscreenAdShowing()) return false;
    // No stamp means no ad has closed yet, so nothing blocks. The comparison below is strict: with
    // a cooldown of 15 and a close at 100, 115 is still too early and 115.5 passes.
    if (!_lastTimeCloseFullscreenAd) return true;
    return engine().time().realtimeSinceStartup() - *_lastTimeCloseFullscreenAd > InterCooldown();
}

bool AdManager::InterCooldownPassed() const {
    // _lastTimeShowInter starts at 0, so until the first interstitial this counts from startup:
    // with a cooldown of 15, nothing passes in the first 15 seconds.
    return FullscreenAdsAllowInter() && engine().time().realtimeSinceStartup() - _lastTimeShowInter > InterCooldown();
}

// Does not check the time since the last interstitial; ShowInterstitialAdWithCooldown adds that.
// True means the request was accepted: with notif set, the ad itself comes only after the
// countdown.
bool AdManager::ShowInterstitialAd(const std::string& placement, bool notif, Action onStart, Action onFinish) {
    if (!GameManager::EnableAds()) return false;
    if (!FullscreenAdsAllowInter()) return false;
    if (!IsInterstitialAdReady()) {
        AnalyticManager::LogEvent("monetize_novideo_inter");
        return false;
    }
    // The empty third callback clears a reward left over from an earlier video.
    RegisterCallback(std::move(onStart), std::move(onFinish), {});
    if (!notif) {
        ShowInterstitialStep(placement);
        return true;
    }
    // This object may be gone when the countdown ends, so the step runs only if the reference
    // still holds.
    const engine::Ref<AdManager> self(this);
    Action show = [self, placement] {
        if (self) self->ShowInterstitialStep(placement);
    };
    if (showInterNotice)
        showInterNotice(std::move(show), kInterNoticeSeconds);
    else
        StartInterCountdown(std::move(show), kInterNoticeSeconds);
    return true;
}

void AdManager::StartInterCountdown(Action onClose, int seconds) {
    InterAdsCountdown* countdown = interCountdown();
    if (!countdown) countdown = &gameObject().AddComponent<InterAdsCountdown>();
    countdown->Init(std::move(onClose), seconds);
}

void AdManager::ShowInterstitialStep(const std::string& placement) {
    IMediationController* c = mediationController();
    // An ad that came up (or went) during the notice's countdown has had the screen.
    if (!c || !FullscreenAdsAllowInter()) return;
    c->OnStartWatchFullscreenAds();
    c->ShowInterstitial(placement);
    // Stamped after the request, so a step refused above does not restart the cooldown.
    _lastTimeShowInter = engine().time().realtimeSinceStartup();
}

bool AdManager::ShowInterstitialAdWithCooldown(const std::string& placement, bool notif, Action onStart,
                                               Action onFinish) {
    if (!InterCooldownPassed()) return false;
    return ShowInterstitialAd(placement, notif, std::move(onStart), std::move(onFinish));
}

void AdManager::ShowExtraFeatureCloseInter() { ShowInterstitialAdWithCooldown("ExtraFeatureClose", false); }

bool AdManager::ShowBanner() {
    if (!GameManager::EnableAds()) return false;
    if (IsBannerAdReady()) {
        // No null test is needed, since readiness already implies a controller.
        mediationController()->ShowBanner();
        return true;
    }
    if (!GameManager::NetworkAvailable()) {
        if (showNoInternet) showNoInternet();
    }
    return false;
}

void AdManager::HideBanner() {
    if (IMediationController* c = mediationController()) c->HideBanner();
}

}  // namespace game
