/*
 * Registers one layout for each of the three hunt panel types, so that the GUI manager can look a
 * panel's layout up by its type.
 */
#include "game/hunt/HuntPanels.h"

#include "game/hunt/PlayScreen.h"
#include "game/hunt/PopupReload.h"
#include "game/hunt/RehydratePopup.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterHuntPanels(GUIManager& gui) {
    gui.panelLayouts.Register(UiPanelType::PlayScreen, PlayScreen::Layout());
    gui.panelLayouts.Register(UiPanelType::RehydratePopup, RehydratePopup::Layout());
    gui.panelLayouts.Register(UiPanelType::PopupReload, PopupReload::Layout());
}

}  // namespace game
