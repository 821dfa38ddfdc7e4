/*
 * Sets up the notification channel, then schedules and cancels local notifications by kind.
 * Channel set-up turns on enablePn, and ScheduleNotification does nothing while that flag is off.
 * The id the platform returns is stored under its kind in androidPnIndexes, which is how a later
 * cancel finds it. Settings are reached through Setting and saved through Save, and both prefer an
 * installed hook to the GameManager.
 */
#include "game/services/PushNotificationManager.h"

#include "engine/text/Clock.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/data/SettingData.h"
#include "game/services/ServiceSdk.h"
#include "sdk/Sdk.h"
#include "sdk/notifications/Notifications.h"

namespace game {

SettingData* PushNotificationManager::Setting() const {
    // An installed hook has the last word: if it returns null, the GameManager is not tried.
    if (settingData) return settingData();
    GameManager* gm = engine().FindObjectOfType<GameManager>(true);
    return gm ? &gm->data.setting : nullptr;
}

void PushNotificationManager::Save() const {
    if (saveData) {
        saveData();
    } else if (GameManager* gm = engine().FindObjectOfType<GameManager>(true)) {
        gm->SaveData();
    }
}

void PushNotificationManager::StartRequest() {
    SettingData* setting = Setting();
    if (!setting) return;
    // Saved before the set-up begins, so the request is on record whatever the later steps do.
    setting->requestedPn = true;
    Save();
    RequestAuthorization();
}

void PushNotificationManager::RequestAuthorization() { RequestNotificationChannelForAndroid(); }

void PushNotificationManager::RequestNotificationChannelForAndroid() {
    if (sdk::Sdk* services = ServiceSdk::Of(engine()))
        services->notifications().RegisterChannel(
            {kChannelId, kChannelName, kChannelDescription, sdk::Importance::High});
    // Must come before the follow-up call below, or a notification scheduled from there would be
    // turned away by the enablePn check.
    if (SettingData* setting = Setting()) setting->enablePn = true;
    Save();
    if (onChannelReady) {
        onChannelReady();
    } else if (GameManager* gm = engine().FindObjectOfType<GameManager>(true)) {
        gm->SetupRemindOfflinePushNotification();
    }
}

void PushNotificationManager::ScheduleNotification(PushNotificationType type, const std::string& text, int seconds) {
    SettingData* setting = Setting();
    sdk::Sdk* services = ServiceSdk::Of(engine());
    if (!setting || !setting->enablePn || !services) return;
    const GameEnvironment* env = engine().FindSubsystem<GameEnvironment>();
    // The environment's clock is preferred, so the fire time follows the game's own time; 3600
    // seconds means one hour after that clock's now.
    const engine::Clock& clock = env ? env->Clock() : engine::Clock::System();
    sdk::Notification notification;
    notification.text = text;
    notification.smallIcon = kSmallIcon;
    notification.largeIcon = kLargeIcon;
    notification.fireTime = clock.Now().AddSeconds(seconds);
    const int id = services->notifications().SendNotification(notification, kChannelId);
    // The first id of a kind stays: a second schedule without a cancel is not tracked.
    if (setting->androidPnIndexes.TryAdd(type, id)) Save();
}

void PushNotificationManager::CancelNotification(PushNotificationType type) {
    SettingData* setting = Setting();
    if (!setting) return;
    auto it = setting->androidPnIndexes.find(type);
    // Cancelling a kind with no stored id does nothing.
    if (it == setting->androidPnIndexes.end()) return;
    if (sdk::Sdk* services = ServiceSdk::Of(engine())) services->notifications().CancelNotification(it->second);
    // Erased even when there are no services, which frees the kind for the id of the next
    // schedule.
    setting->androidPnIndexes.erase(type);
}

}  // namespace game
