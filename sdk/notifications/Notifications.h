#pragma once

#include <functional>
#include <string_view>

#include "sdk/notifications/NotificationTypes.h"

namespace sdk {

// The operating system's local notifications: channels, the permission prompt, and
// notifications that fire at a set time, even when the game is not running. Main thread.
class Notifications {
public:
    virtual ~Notifications() = default;

    // Registering a channel id again updates it.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Asks the user once; later requests hear the first answer. `done` on the main thread.
    virtual void RequestPermission(std::function<void(PermissionStatus)> done) = 0;
    virtual PermissionStatus permission() const = 0;

    // Schedules the notification on the channel; returns its id. A notification the
    // system would not post (unknown channel, permission denied) still gets an id.
    virtual int SendNotification(const Notification& notification, std::string_view channelId) = 0;
    virtual void CancelNotification(int id) = 0;
    // Cancels the scheduled ones and clears the delivered ones.
    virtual void CancelAllNotifications() = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) const = 0;
};

}  // namespace sdk
