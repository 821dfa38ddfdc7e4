/*
 * Sorts panels into kinds by words found in their names.
 */
#include "game/ui/PanelType.h"

namespace game {

// Case matters: "PopupScreen" is a Screen, while "popup" matches nothing and gives None.
PanelType GetPanelType(std::string_view name) {
    if (name.find("Screen") != std::string_view::npos) return PanelType::Screen;
    if (name.find("Popup") != std::string_view::npos) return PanelType::Popup;
    if (name.find("Noti") != std::string_view::npos) return PanelType::Notification;
    return PanelType::None;
}

PanelType GetPanelType(UiPanelType id) { return GetPanelType(engine::EnumName(id)); }

}  // namespace game
