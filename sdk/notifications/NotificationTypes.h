#pragma once

#include <array>
#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/text/DateTime.h"

namespace sdk {

// How loudly a channel's notifications come in (the platform's numbers).
enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

constexpr std::array<engine::EnumEntry<Importance>, 4> EnumNames(Importance) {
    return {{{Importance::None, "None"},
             {Importance::Low, "Low"},
             {Importance::Default, "Default"},
             {Importance::High, "High"}}};
}

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // Local or UTC; kept as the instant it names.
    engine::DateTime fireTime;
};

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

// The user's answer to the permission prompt.
enum class PermissionStatus { NotRequested, Granted, Denied };

constexpr std::array<engine::EnumEntry<PermissionStatus>, 3> EnumNames(PermissionStatus) {
    return {{{PermissionStatus::NotRequested, "NotRequested"},
             {PermissionStatus::Granted, "Granted"},
             {PermissionStatus::Denied, "Denied"}}};
}

}  // namespace sdk
