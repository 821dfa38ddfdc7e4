/*
 * Connects the game's ad requests to the mediation SDK and keeps ads loaded. Init registers the
 * listeners and then starts the SDK, whose completion event requests the first rewarded video,
 * interstitial and banner. After that the listeners drive the loading: failures and closes lead to
 * a retry method, which does nothing if an ad of that kind is already there. Closing a full-screen
 * ad also informs AdManager and brings the banner back. Paid impressions take their own path to
 * revenue analytics and attribution.
 */
#include "game/services/IronSourceManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/ServiceSdk.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/Attribution.h"

namespace game {

namespace {

// Keys shared by DefineMethod, Invoke and CancelInvoke; a cancel finds a pending call only under
// the name it was scheduled with.
constexpr const char* kLoadInterAds = "LoadInterAds";
constexpr const char* kLoadBanner = "LoadBanner";
constexpr const char* kRetryLoadBannerAds = "RetryLoadBannerAds";

// Looked up at each use instead of being kept. It is null when the engine has no SDK services, so
// callers test it, either directly or through a readiness check.
sdk::AdMediation* MediationOf(engine::Engine& engine) {
    sdk::Sdk* services = ServiceSdk::Of(engine);
    return services ? &services->adMediation() : nullptr;
}

}  // namespace

void IronSourceManager::Awake() {
    Singleton::Awake();
    // Scheduled by name so a pending one can be cancelled.
    DefineMethod(kLoadInterAds, [this] { LoadInterAds(); });
    DefineMethod(kLoadBanner, [this] { LoadBanner(); });
    DefineMethod(kRetryLoadBannerAds, [this] { RetryLoadBannerAds(); });
}

void IronSourceManager::Init() {
    sdk::AdMediation* ads = MediationOf(engine());
    if (!ads) return;
    const engine::Ref<IronSourceManager> self(this);
    // The listeners go in before ads->Init below, so that an early event finds its handler. They
    // hold a Ref and test it, since the SDK may call after this object is gone.
    ads->SetInitializationCompletedListener([self] {
        if (self) self->SdkInitializationCompletedEvent();
    });
    ads->ShouldTrackNetworkState(true);
    RegisterRewardAdsCallback();
    RegisterInterstitialAdsCallback();
    RegisterBannerAdsCallback();
    RegisterRevenuePaidCallback();
    if (GameManager* gm = engine().FindObjectOfType<GameManager>(true)) gameSetting = gm->gameSetting;
    // Needs the settings copied on the line before. A missing key becomes an empty string, and the
    // SDK is still started with it.
    _appKey = gameSetting.androidAppKey.value_or("");
    ads->Init(_appKey);
}

void IronSourceManager::SdkInitializationCompletedEvent() {
    engine::Log::Info("IronSource SDK initialized successfully");
    if (sdk::AdMediation* ads = MediationOf(engine())) ads->ValidateIntegration();
    // The first loads wait for this event, because the SDK has to be initialized before it can
    // serve them. The banner request may still stop at the EnableAds test.
    LoadRewardAds();
    LoadInterAds();
    LoadBanner();
}

// ---- full-screen ads ----

void IronSourceManager::OnStartWatchFullscreenAds() {
    AdManager* manager = AdManager::Instance();
    if (!manager) return;
    // The state changes before the callback runs, so a handler that asks AdManager already sees
    // the ad as running. The finish step keeps the same order.
    manager->SetIsWatchingFullscreenAds(true);
    if (manager->onStartFullscreenAds) manager->onStartFullscreenAds();
    engine::Log::Info("Start watching fullscreen ads");
}

void IronSourceManager::OnFinishWatchFullscreenAds() {
    AdManager* manager = AdManager::Instance();
    if (!manager) return;
    manager->SetIsWatchingFullscreenAds(false);
    if (manager->onFinishFullscreenAds) manager->onFinishFullscreenAds();
    // Comes last, after AdManager has left the watching state. If no banner is loaded, this
    // schedules a load instead. Without an AdManager the return above skips it.
    ShowBanner();
    engine::Log::Info("Finish watching fullscreen ads");
}

void IronSourceManager::OnGetReward() {
    AdManager* manager = AdManager::Instance();
    if (manager && manager->onGetRewardedAds) manager->onGetRewardedAds();
}

// ---- loading ----

void IronSourceManager::LoadRewardAds() {
    if (sdk::AdMediation* ads = MediationOf(engine())) ads->LoadRewardedVideo();
}

void IronSourceManager::LoadInterAds() {
    if (sdk::AdMediation* ads = MediationOf(engine())) ads->LoadInterstitial();
}

void IronSourceManager::LoadBanner() {
    // With ads switched off this also ends a running retry chain: a scheduled LoadBanner returns
    // here, and no request means no failure event to schedule another.
    if (!GameManager::EnableAds()) return;
    sdk::AdMediation* ads = MediationOf(engine());
    if (!ads) return;
    sdk::BannerSize size = sdk::BannerSize::Banner();
    size.adaptive = true;
    ads->LoadBanner(size, sdk::BannerPosition::Bottom);
    engine::Log::Info("Start load Banner Ad...");
}

void IronSourceManager::RetryLoadInterAds() {
    // Cancelling first keeps at most one load pending. If a load failure and a failed show both
    // arrive within the interval, the second call replaces the first one's timer. It also drops a
    // pending load when an ad turns out to be ready.
    CancelInvoke(kLoadInterAds);
    if (IsInterstitialLoaded()) return;
    engine::Log::Info("Inter Load Ad Failed. Trying again...");
    Invoke(kLoadInterAds, static_cast<float>(RetryLoadAdsInterval));
}

void IronSourceManager::RetryLoadRewardAds() {
    // Unlike the other two retries this one has no delay: the request goes out at once, unless a
    // video is already available.
    if (!IsRewardedAdLoaded()) LoadRewardAds();
}

void IronSourceManager::RetryLoadBannerAds() {
    // Each call restarts the wait. With an interval of 1 second, calls at 0.0 and 0.6 seconds give
    // a single load at 1.6 seconds.
    CancelInvoke(kLoadBanner);
    if (_isBannerLoaded) return;
    engine::Log::Info("Banner Ad Load Failed. Try again after " + std::to_string(RetryLoadAdsInterval) + "s");
    Invoke(kLoadBanner, static_cast<float>(RetryLoadAdsInterval));
}

// ---- readiness and showing ----

bool IronSourceManager::IsInterstitialLoaded() {
    sdk::AdMediation* ads = MediationOf(engine());
    return ads && ads->IsInterstitialReady();
}

bool IronSourceManager::IsRewardedAdLoaded() {
    sdk::AdMediation* ads = MediationOf(engine());
    return ads && ads->IsRewardedVideoAvailable();
}

// The banner's readiness is this object's own flag, set and cleared by the banner listener; the
// other two kinds ask the SDK each time.
bool IronSourceManager::IsBannerAdLoaded() { return _isBannerLoaded; }

void IronSourceManager::ShowInterstitial(const std::string& placement) {
    // A true result implies that the services exist, so the pointer is used without another test.
    // When nothing is ready the request is dropped, not queued: only a load is scheduled, and the
    // caller has to ask again.
    if (IsInterstitialLoaded())
        MediationOf(engine())->ShowInterstitial(placement);
    else
        RetryLoadInterAds();
}

void IronSourceManager::ShowRewardedAd(const std::string& placement) {
    // Works like the interstitial, except that the fallback reloads immediately.
    if (IsRewardedAdLoaded())
        MediationOf(engine())->ShowRewardedVideo(placement);
    else
        RetryLoadRewardAds();
}

void IronSourceManager::ShowBanner() {
    // Disabled ads also take the retry branch. That is harmless to the setting: a loaded banner
    // makes the retry return, and otherwise the LoadBanner it schedules stops at its own EnableAds
    // test.
    if (GameManager::EnableAds() && _isBannerLoaded) {
        if (sdk::AdMediation* ads = MediationOf(engine())) ads->DisplayBanner();
    } else {
        RetryLoadBannerAds();
    }
}

void IronSourceManager::HideBanner() {
    if (sdk::AdMediation* ads = MediationOf(engine())) ads->HideBanner();
}

// ---- SDK events ----

void IronSourceManager::RegisterRewardAdsCallback() {
    sdk::AdMediation* ads = MediationOf(engine());
    if (!ads) return;
    const engine::Ref<IronSourceManager> self(this);
    sdk::RewardedVideoListener l;
    l.onAdAvailable = [](const sdk::AdInfo&) { engine::Log::Info("Reward Ad Ready!"); };
    l.onAdUnavailable = [self] {
        if (self) self->RetryLoadRewardAds();
    };
    l.onAdOpened = [](const sdk::AdInfo&) {};
    l.onAdClicked = [](const sdk::AdPlacementInfo&, const sdk::AdInfo&) {};
    // The reward is granted on this event and not on close, so closing a video without it grants
    // nothing. Both events ask for the next video, and the later request is skipped if one is
    // available by then.
    l.onAdRewarded = [self](const sdk::AdPlacementInfo&, const sdk::AdInfo&) {
        if (!self) return;
        self->OnGetReward();
        self->RetryLoadRewardAds();
    };
    l.onAdClosed = [self](const sdk::AdInfo&) {
        if (!self) return;
        // The close is noted before the finish step, so AdManager already has it on record when
        // its finish callback runs.
        if (AdManager* manager = AdManager::Instance()) manager->NoteFullscreenAdClosed();
        self->RetryLoadRewardAds();
        self->OnFinishWatchFullscreenAds();
    };
    // No finish step: the player is still counted as watching until the next close.
    l.onAdShowFailed = [self](const sdk::AdError&, const sdk::AdInfo&) {
        if (self) self->RetryLoadRewardAds();
    };
    ads->SetRewardedVideoListener(std::move(l));
}

void IronSourceManager::RegisterInterstitialAdsCallback() {
    sdk::AdMediation* ads = MediationOf(engine());
    if (!ads) return;
    const engine::Ref<IronSourceManager> self(this);
    sdk::InterstitialListener l;
    l.onAdReady = [self](const sdk::AdInfo&) {
        if (!self) return;
        // An ad is here, so a load still waiting from an earlier retry would be superfluous.
        self->CancelInvoke(kLoadInterAds);
        engine::Log::Info("Inter Ad Ready!");
    };
    l.onAdLoadFailed = [self](const sdk::AdError&) {
        if (self) self->RetryLoadInterAds();
    };
    l.onAdOpened = [](const sdk::AdInfo&) {};
    l.onAdShowSucceeded = [](const sdk::AdInfo&) {};
    l.onAdClicked = [](const sdk::AdInfo&) {};
    // A failed show still runs the finish step, which clears AdManager's watching state and
    // restores the banner. NoteFullscreenAdClosed is left out, as no ad was closed.
    l.onAdShowFailed = [self](const sdk::AdError&, const sdk::AdInfo&) {
        if (!self) return;
        self->RetryLoadInterAds();
        self->OnFinishWatchFullscreenAds();
    };
    l.onAdClosed = [self](const sdk::AdInfo&) {
        if (!self) return;
        if (AdManager* manager = AdManager::Instance()) manager->NoteFullscreenAdClosed();
        self->RetryLoadInterAds();
        self->OnFinishWatchFullscreenAds();
    };
    ads->SetInterstitialListener(std::move(l));
}

void IronSourceManager::RegisterBannerAdsCallback() {
    sdk::AdMediation* ads = MediationOf(engine());
    if (!ads) return;
    const engine::Ref<IronSourceManager> self(this);
    sdk::BannerListener l;
    l.onAdLoaded = [self](const sdk::AdInfo&) {
        if (!self) return;
        // Must be set before ShowBanner, which reads it; in the reverse order the new banner would
        // not be displayed and another load would be scheduled.
        self->_isBannerLoaded = true;
        engine::Log::Info("Banner Ad Ready!");
        self->CancelInvoke(kRetryLoadBannerAds);
        self->ShowBanner();
    };
    l.onAdLoadFailed = [self](const sdk::AdError&) {
        if (!self) return;
        // Cleared before the retry, which returns early while the flag is true.
        self->_isBannerLoaded = false;
        self->RetryLoadBannerAds();
    };
    ads->SetBannerListener(std::move(l));
}

void IronSourceManager::RegisterRevenuePaidCallback() {
    sdk::AdMediation* ads = MediationOf(engine());
    if (!ads) return;
    const engine::Ref<IronSourceManager> self(this);
    ads->SetImpressionDataListener([self](const sdk::ImpressionData& data) {
        if (self) self->OnImpressionDataReady(&data);
    });
}

void IronSourceManager::OnImpressionDataReady(const sdk::ImpressionData* impressionData) {
    // The revenue test is for presence, not size: an impression worth 0 is still reported, while
    // one with no revenue or no network name is reported nowhere.
    if (!impressionData || impressionData->adNetwork.empty() || !impressionData->revenue) return;
    // Sent ahead of the services lookup, so missing services skip only the attribution report
    // below.
    AnalyticsRevenueAds::SendEvent(*impressionData);
    sdk::Sdk* services = ServiceSdk::Of(engine());
    if (!services) return;
    sdk::AdRevenueData revenue;
    revenue.monetizationNetwork = impressionData->adNetwork;
    revenue.mediationNetwork = sdk::MediationNetwork::IronSource;
    revenue.currencyIso4217Code = "USD";
    revenue.eventRevenue = *impressionData->revenue;
    const std::map<std::string, std::string> extra{{"country", impressionData->country},
                                                   {"ad_unit", impressionData->adUnit},
                                                   {"ad_type", impressionData->instanceName},
                                                   {"placement", impressionData->placement}};
    services->attribution().LogAdRevenue(revenue, extra);
}

void IronSourceManager::OnApplicationPause(bool paused) {
    if (sdk::AdMediation* ads = MediationOf(engine())) ads->OnApplicationPause(paused);
}

}  // namespace game
