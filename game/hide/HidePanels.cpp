/*
 * Ties each hide screen's panel type to the layout it is built from, so GUIManager can create the
 * panel by type.
 */
#include "game/hide/HidePanels.h"

#include "game/hide/CharacterPoseSelectScreen.h"
#include "game/hide/HidePlayScreen.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterHidePanels(GUIManager& gui) {
    gui.panelLayouts.Register(UiPanelType::CharacterPoseSelectScreen, CharacterPoseSelectScreen::Layout());
    gui.panelLayouts.Register(UiPanelType::HidePlayScreen, HidePlayScreen::Layout());
}

}  // namespace game
