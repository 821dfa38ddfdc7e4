/*
 * Ties two panel types to the prefabs that build them, so the GUI manager can look them up by
 * type.
 */
#include "game/hide/HideTemplates.h"

#include "game/hide/CharacterPoseSelectScreen.h"
#include "game/hide/HidePlayScreen.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterHideTemplates(GUIManager& gui) {
    gui.panelTemplates.Register(UiPanelType::CharacterPoseSelectScreen, CharacterPoseSelectScreen::Template());
    gui.panelTemplates.Register(UiPanelType::HidePlayScreen, HidePlayScreen::Template());
}

}  // namespace game
