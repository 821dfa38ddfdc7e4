/*
 * Files the popup's layout in the manager's panelLayouts under its panel type.
 */
#include "game/cosmetics/CosmeticsPanels.h"

#include "game/cosmetics/PopupShop.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterCosmeticsPanels(GUIManager& gui) {
    gui.panelLayouts.Register(UiPanelType::PopupShop, PopupShop::Layout());
}

}  // namespace game
