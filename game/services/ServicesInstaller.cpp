/*
 * Connects the environment's service hooks to the managers of this folder. Each hook looks up its
 * manager or the sdk when it is called, not at installation, so Install can run before any of them
 * exists. A hook that finds none does nothing, except the ads question, which has to return an
 * answer.
 */
#include "game/services/ServicesInstaller.h"

#include "game/core/GameEnvironment.h"
#include "game/services/AdManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/GameServices.h"
#include "game/services/PushNotificationManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/ServiceSdk.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"

namespace game {

void ServicesInstaller::Install(GameEnvironment& environment) {
    GameEnvironment::Services& s = environment.services;
    s.initAdQuality = [](const std::optional<std::string>& appKey) {
        sdk::Sdk* services = ServiceSdk::Current();
        // A missing or empty key skips the set-up, as does a run without a configured sdk.
        if (services && appKey && !appKey->empty()) services->adMediation().InitAdQuality(*appKey);
    };
    s.initGameServices = [] {
        if (GameServices* gs = GameServices::Instance()) gs->Init();
    };
    s.initAppOpenAds = [] {
        AdManager* ads = AdManager::Instance();
        if (!ads) return;
        // A manager already linked is kept. The link is made before Init, so AdManager can reach
        // it from then on.
        if (!ads->appOpenAdManager) ads->appOpenAdManager = AppOpenAdManager::Instance();
        if (ads->appOpenAdManager) ads->appOpenAdManager->Init();
    };
    s.initAdManager = [] {
        if (AdManager* ads = AdManager::Instance()) ads->Init();
    };
    s.shouldShowAds = [] {
        const RemoteConfigManager* rc = RemoteConfigManager::Instance();
        // Without a remote config manager the answer is yes, the same as that manager's initial
        // value.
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

}  // namespace game
