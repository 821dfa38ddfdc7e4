/*
 * Files the popup's template in the manager's panelTemplates under its panel type.
 */
#include "game/cosmetics/CosmeticsTemplates.h"

#include "game/cosmetics/PopupShop.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterCosmeticsTemplates(GUIManager& gui) {
    gui.panelTemplates.Register(UiPanelType::PopupShop, PopupShop::Template());
}

}  // namespace game
