#pragma once

#include <functional>
#include <string>

#include "game/core/Singleton.h"
#include "game/data/PushNotificationType.h"

namespace game {

class SettingData;

// Local notifications: the one-time channel set-up, and one scheduled notification per
// kind whose platform id is kept in the save record so it can be cancelled later.
class PushNotificationManager : public Singleton<PushNotificationManager> {
public:
    static constexpr const char* kChannelId = "GameNotification";
    static constexpr const char* kChannelName = "Quillo Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr const char* kSmallIcon = "icon_0";
    static constexpr const char* kLargeIcon = "icon_1";

    // Where the record's settings live and how the record is saved. Empty: GameManager's
    // record and GameManager::SaveData.
    std::function<SettingData*()> settingData;
    std::function<void()> saveData;
    // Called once the channel is registered. Empty: GameManager::SetupRemindOfflinePushNotification.
    std::function<void()> onChannelReady;

    void StartRequest();
    void RequestAuthorization();
    void RequestNotificationChannelForAndroid();
    void ScheduleNotification(PushNotificationType type, const std::string& text, int seconds);
    void CancelNotification(PushNotificationType type);

private:
    SettingData* Setting() const;
    void Save() const;
};

}  // namespace game
