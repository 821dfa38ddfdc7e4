/*
 * Loads app-open ads by walking down a list of ad ids until one answers, and shows them at launch
 * and when the app returns to the foreground. Init starts the first load once the ad platform is
 * ready. While the opening ad is pending, a loaded ad goes straight to ShowOpenAppAd; later ones
 * are kept for the next return. Closing an ad, or failing to present it, drops it and starts the
 * next load.
 */
#include "game/services/AppOpenAdManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/text/Clock.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameFlowLink.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/services/ServiceSdk.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AppOpenAd.h"
#include "sdk/ads/AppOpenAds.h"

namespace game {

namespace {

constexpr const char* kStartRequestAoa = "StartRequestAoa";

sdk::AdOrientation ToSdk(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown:
            return sdk::AdOrientation::Portrait;
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight:
            return sdk::AdOrientation::Landscape;
        case ScreenOrientation::AutoRotation:
            break;
    }
    return sdk::AdOrientation::Unknown;
}

}  // namespace

void AppOpenAdManager::Awake() {
    Singleton::Awake();
    // ScheduleRetry invokes the method by this name, so it must be defined before the first retry.
    DefineMethod(kStartRequestAoa, [this] { StartRequestAoa(); });
}

// Load time and expiry check both read this clock, which keeps them comparable. The system clock
// stands in when there is no GameEnvironment.
engine::DateTime AppOpenAdManager::UtcNow() const {
    const GameEnvironment* env = engine().FindSubsystem<GameEnvironment>();
    return env ? env->Clock().UtcNow() : engine::Clock::System().UtcNow();
}

void AppOpenAdManager::Init() {
    if (GameManager* gm = engine().FindObjectOfType<GameManager>(true)) gameSetting = gm->gameSetting;
    sdk::Sdk* services = ServiceSdk::Of(engine());
    // Without an Sdk the game flow gets no hook from here and no ad is requested.
    if (!services) return;
    // The first level's load holds for the opening ad until this says it is over.
    engine().Subsystem<GameFlowLink>().showedFirstOpenAd = [] { return showedFirstOpenAd; };
    // The callbacks below outlive this call, so they hold a reference they can test instead of a
    // bare this.
    const engine::Ref<AppOpenAdManager> self(this);
    services->appOpenAds().Initialize([self] {
        if (self) self->StartRequestAoa();
    });
    services->appOpenAds().SetAppStateListener([self](sdk::AppState state) {
        if (self) self->OnAppStateChanged(state);
    });
}

void AppOpenAdManager::StartRequestAoa() {
    if (!GameManager::EnableAds()) return;
    _tierIndex = 1;
    RequestLoadAoaByTier(_tierIndex);
}

// The argument is ignored; _tierIndex decides which id is requested.
void AppOpenAdManager::RequestLoadAoaByTier(int /*index*/) {
    sdk::Sdk* services = ServiceSdk::Of(engine());
    // Without ad units app-open ads stay off.
    if (!services || gameSetting.aoaListIds.empty()) return;
    if (_tierIndex < 1 || _tierIndex > static_cast<int>(gameSetting.aoaListIds.size())) _tierIndex = 1;
    // Tiers count from 1 and the list from 0: tier 1 reads entry 0, tier 3 entry 2.
    const std::string id = gameSetting.aoaListIds[static_cast<std::size_t>(_tierIndex - 1)];
    const engine::Ref<AppOpenAdManager> self(this);
    services->appOpenAds().Load(id, ToSdk(gameSetting.aoaOrientation), sdk::AdRequest{},
                                [self](std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AppOpenAdError> error) {
                                    if (self) self->OnLoadAoaResponse(std::move(ad), std::move(error));
                                });
    engine::Log::Info("Request AOA tier " + std::to_string(_tierIndex) + " - Id: " + id);
}

void AppOpenAdManager::OnLoadAoaResponse(std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AppOpenAdError> error) {
    if (!error && ad) {
        _ad = std::move(ad);
        _tierIndex = 1;
        _loadTime = UtcNow();
        if (!showedFirstOpenAd) ShowOpenAppAd();
        return;
    }
    engine::Log::Info("Failed to load Aoa. (reason: " + (error ? error->message : std::string()) + "), tier " +
                      std::to_string(_tierIndex));
    // A failure moves on to the next tier at once. With a tier count of 3, failing at tier 3 gives
    // 4, which ends the pass, returns to tier 1 and leaves the rest to a timed retry.
    _tierIndex += 1;
    if (_tierIndex <= waterfallTierCount) {
        RequestLoadAoaByTier(_tierIndex);
        return;
    }
    _tierIndex = 1;
    if (showedFirstOpenAd) {
        ScheduleRetry(tryGetAoaTime);
    } else if (_firstOpenAdAttemp <= kFirstOpenAdExtraPasses) {
        // While the opening ad is pending, a whole failed pass counts as one attempt and is
        // repeated after 1 second, because the first level's load is waiting.
        _firstOpenAdAttemp += 1;
        ScheduleRetry(1);
    } else {
        // The opening ad is given up.
        showedFirstOpenAd = true;
        ScheduleRetry(tryGetAoaTime);
    }
}

// A delay below 1 schedules nothing, so a tryGetAoaTime of 0 turns the timed retries off.
void AppOpenAdManager::ScheduleRetry(int seconds) {
    if (seconds >= 1) Invoke(kStartRequestAoa, static_cast<float>(seconds));
}

void AppOpenAdManager::ShowOpenAppAd() {
    if (!shouldShowOpenAds) return;
    ShowAoa();
    // Set even when ShowAoa refused, so the first level is not held any longer.
    showedFirstOpenAd = true;
}

void AppOpenAdManager::ShowResumeAppAd() {
    if (shouldShowResumeAds) ShowAoa();
}

bool AppOpenAdManager::IsAdAvailable() const {
    if (!_ad) return false;
    // The difference is taken as seconds: 7200 / 3600.0 is 2 hours. An ad exactly at the limit
    // already counts as expired.
    return (UtcNow() - _loadTime) / 3600.0 < kAdLifetimeHours;
}

bool AppOpenAdManager::ShowAoa() {
    if (!GameManager::EnableAds() || _isShowingAoa) return false;
    if (!IsAdAvailable()) {
        // The replacement arrives later through OnLoadAoaResponse, so this call shows nothing.
        StartRequestAoa();
        return false;
    }
    const engine::Ref<AppOpenAdManager> self(this);
    sdk::AppOpenAdEvents events;
    events.onAdFullScreenContentClosed = [self] {
        if (!self) return;
        engine::Log::Info("Closed app open ad");
        // The interstitial cooldown counts from here too.
        if (AdManager* ads = AdManager::Instance()) ads->NoteFullscreenAdClosed();
        self->_ad = nullptr;
        self->_isShowingAoa = false;
        self->StartRequestAoa();
    };
    events.onAdFullScreenContentFailed = [self](const sdk::AppOpenAdError& error) {
        if (!self) return;
        engine::Log::Info("Failed to present the ad (reason: " + error.message + ")");
        self->_ad = nullptr;
        self->StartRequestAoa();
    };
    events.onAdFullScreenContentOpened = [self] {
        if (!self) return;
        engine::Log::Info("Displayed app open ad");
        self->_isShowingAoa = true;
    };
    events.onAdImpressionRecorded = [] { engine::Log::Info("Recorded ad impression"); };
    events.onAdPaid = [](const sdk::AdValue& value) {
        // The amount is logged in micros, millionths of the currency unit: 2500000 means 2.5.
        engine::Log::Info("Received paid event. (currency: " + value.currencyCode +
                          ", value: " + std::to_string(value.valueMicros));
    };
    // Keep the ad alive while it shows, even if a handler drops it.
    const std::shared_ptr<sdk::AppOpenAd> ad = _ad;
    ad->SetEvents(std::move(events));
    ad->Show();
    return true;
}

void AppOpenAdManager::OnAppStateChanged(sdk::AppState state) {
    engine::Log::Info(std::string("App State is ") +
                      (state == sdk::AppState::Foreground ? "Foreground" : "Background"));
    // ShowAoa refuses while an app-open ad is already up, so a return to the foreground does not
    // stack a second one on it.
    if (state == sdk::AppState::Foreground) ShowResumeAppAd();
}

}  // namespace game
