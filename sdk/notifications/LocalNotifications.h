#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/DataFile.h"
#include "sdk/core/Lifetime.h"
#include "sdk/notifications/Notifications.h"

namespace sdk {

class SdkContext;

// Local notifications kept in <data folder>/notifications.json (written whole to a
// temporary file and renamed over it, at every change): channels, the permission
// answer, and every notification with its fire time. Once the clock passes a fire
// time the notification counts as delivered (logged), whether or not the game ran.
class LocalNotifications final : public Notifications {
public:
    static constexpr const char* kFileName = "notifications.json";

    struct Entry {
        int id = 0;
        std::string channel;
        Notification notification;
        bool delivered = false;
    };

    explicit LocalNotifications(SdkContext& context);

    void RegisterChannel(const NotificationChannel& channel) override;
    void RequestPermission(std::function<void(PermissionStatus)> done) override;
    PermissionStatus permission() const override;
    int SendNotification(const Notification& notification, std::string_view channelId) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;
    NotificationStatus CheckScheduledNotificationStatus(int id) const override;

    // Main thread, once per frame: delivers what has come due (checked once a second).
    void Tick();

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    void DeliverDue();
    void Save() const;

    SdkContext& context_;
    DataFile file_;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    PermissionStatus asked_ = PermissionStatus::NotRequested;
    bool asking_ = false;
    std::vector<std::function<void(PermissionStatus)>> waiting_;
    int nextId_ = 1;
    double nextCheck_ = 0.0;
    Lifetime lifetime_;
};

}  // namespace sdk
