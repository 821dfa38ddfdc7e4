#pragma once

#include "game/core/EnumNames.h"

namespace game {

// Kinds of local notification; the save record keeps one platform id per kind.
enum class PushNotificationType {
    None = 0,
    RemindComeback = 1,
    Total = 2,
};

template <>
struct EnumNames<PushNotificationType> {
    static constexpr EnumEntry<PushNotificationType> entries[] = {
        {PushNotificationType::None, "None"},
        {PushNotificationType::RemindComeback, "RemindComeback"},
        {PushNotificationType::Total, "Total"},
    };
};

}  // namespace game
