#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// Kinds of local notification; the save record keeps one platform id per kind.
enum class PushNotificationType {
    None = 0,
    RemindComeback = 1,
    Total = 2,
};

constexpr auto EnumNames(PushNotificationType) {
    return std::to_array<engine::EnumEntry<PushNotificationType>>({
        {PushNotificationType::None, "None"},
        {PushNotificationType::RemindComeback, "RemindComeback"},
        {PushNotificationType::Total, "Total"},
    });
}

}  // namespace game
