#pragma once

#include <string_view>

#include <array>

#include "engine/assets/EnumNames.h"
#include "game/ui/UiPanelType.h"

namespace game {

// The kind of a panel; it decides the layer canvas a panel is placed on and
// how the panel manager keeps it (screen stack, popup list, notifications).
enum class PanelType {
    None = 0,
    Screen = 1,
    Popup = 2,
    Notification = 3,
    Loading = 4,
};

constexpr auto EnumNames(PanelType) {
    return std::to_array<engine::EnumEntry<PanelType>>({
        {PanelType::None, "None"},
        {PanelType::Screen, "Screen"},
        {PanelType::Popup, "Popup"},
        {PanelType::Notification, "Notification"},
        {PanelType::Loading, "Loading"},
    });
}

// The kind of a panel from its type's name, tested by containment in this
// order: "Screen", then "Popup", then "Noti" (so PopupInterAdsNotif and
// PopupNotification are popups).
PanelType GetPanelType(std::string_view name);
// The same for the name of a panel type.
PanelType GetPanelType(UiPanelType id);

}  // namespace game
