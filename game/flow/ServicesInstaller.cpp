/*
 * Fills the hooks in GameEnvironment::services with small functions that pass each request on to
 * the ad, consent, push and attribution managers. They look their manager up when called, so
 * Install can run before those objects exist, and a missing manager leads to no action or to a
 * stated fallback. Both ad hooks run ConnectPopups before they start anything, so the ad manager
 * has its notices by then.
 */
#include "game/flow/ServicesInstaller.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/popups/PopupNoInternet.h"
#include "game/popups/PopupNotification.h"
#include "game/services/AdManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/GadsmeController.h"
#include "game/services/GameServices.h"
#include "game/services/PopupConsent.h"
#include "game/services/PopupInterAdsNotif.h"
#include "game/services/PushNotificationManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/ServiceSdk.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"

namespace game {

// Unlike ConnectPopups, this overwrites hooks that are already set, so a replacement for one of
// them must be put in afterwards.
void ServicesInstaller::Install(GameEnvironment& environment) {
    GameEnvironment::Services& s = environment.services;
    s.initAdQuality = [](const std::optional<std::string>& appKey) {
        sdk::Sdk* services = ServiceSdk::Current();
        // An absent key and an empty one are treated alike: the ad quality service is not started.
        if (services && appKey && !appKey->empty()) services->adMediation().InitAdQuality(*appKey);
    };
    s.initGameServices = [] {
        // A first run's tracker waits for the consent answer (startAttribution).
        const GameManager* gm = GameManager::Instance();
        // The argument is false only when a game manager exists and its user has not answered yet.
        // With no manager there is no answer to wait for, and it is true.
        if (GameServices* gs = GameServices::Instance()) gs->Init(!gm || gm->data.user.isConsentUpdated);
    };
    s.startAttribution = [] {
        if (GameServices* gs = GameServices::Instance()) gs->StartAttribution();
    };
    s.initAppOpenAds = [] {
        AdManager* ads = AdManager::Instance();
        if (!ads) return;
        ConnectPopups(*ads);
        // A manager that was assigned earlier is kept. Instance may still give null, hence the
        // second test before Init.
        if (!ads->appOpenAdManager) ads->appOpenAdManager = AppOpenAdManager::Instance();
        if (ads->appOpenAdManager) ads->appOpenAdManager->Init();
    };
    s.initAdSurfaces = [] {
        if (GadsmeController* surfaces = GadsmeController::Existing()) surfaces->StartSurfaces();
    };
    s.showConsent = [](std::function<void()> onConsentUpdated) {
        // The callback is passed on without a move because the fallback below still needs it when
        // Show returns false.
        if (PopupConsent::Show(onConsentUpdated)) return;
        // Without the popup nobody could answer: the start goes on, and the next run asks.
        engine::Log::Warning("[ServicesInstaller] the consent popup cannot be shown; starting without an answer");
        if (onConsentUpdated) onConsentUpdated();
    };
    s.initAdManager = [] {
        AdManager* ads = AdManager::Instance();
        if (!ads) return;
        ConnectPopups(*ads);
        ads->Init();
    };
    s.shouldShowAds = [] {
        const RemoteConfigManager* rc = RemoteConfigManager::Instance();
        // Ads are allowed until a remote configuration manager exists to say otherwise.
        return !rc || rc->shouldShowAds;
    };
    s.startPushRequest = [] {
        if (PushNotificationManager* pn = PushNotificationManager::Instance()) pn->StartRequest();
    };
    s.cancelNotification = [](PushNotificationType type) {
        if (PushNotificationManager* pn = PushNotificationManager::Instance()) pn->CancelNotification(type);
    };
    s.scheduleNotification = [](PushNotificationType type, const std::string& text, int seconds) {
        if (PushNotificationManager* pn = PushNotificationManager::Instance())
            pn->ScheduleNotification(type, text, seconds);
    };
}

// Reached from both initAppOpenAds and initAdManager, in whichever order they run; the second call
// finds the hooks set and changes nothing.
void ServicesInstaller::ConnectPopups(AdManager& ads) {
    if (!ads.showNotification)
        ads.showNotification = [](const std::string& message, float seconds) {
            // If the popup cannot be shown, the message still reaches the log.
            if (!PopupNotification::Show(message, seconds)) engine::Log::Info(message);
        };
    if (!ads.showNoInternet)
        ads.showNoInternet = [] {
            if (!PopupNoInternet::Show()) engine::Log::Info(PopupNoInternet::kMessage);
        };
    // The hook is stored in the very manager it calls, so it holds a Ref and not an owning
    // pointer. onClose is moved only in the fallback, after the popup has refused it.
    if (!ads.showInterNotice)
        ads.showInterNotice = [manager = engine::Ref<AdManager>(&ads)](AdManager::Action onClose, int seconds) {
            if (PopupInterAdsNotif::Show(onClose, seconds)) return;
            // No notice to draw it: the countdown still holds the ad back for its seconds.
            if (manager) manager->StartInterCountdown(std::move(onClose), seconds);
        };
}

}  // namespace game
