/*
 * Hands the GUI manager a template for each hunt panel type; the Template() calls run at
 * registration, so the manager must already exist.
 */
#include "game/hunt/HuntTemplates.h"

#include "game/hunt/PlayScreen.h"
#include "game/hunt/PopupReload.h"
#include "game/hunt/RehydratePopup.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterHuntTemplates(GUIManager& gui) {
    gui.panelTemplates.Register(UiPanelType::PlayScreen, PlayScreen::Template());
    gui.panelTemplates.Register(UiPanelType::RehydratePopup, RehydratePopup::Template());
    gui.panelTemplates.Register(UiPanelType::PopupReload, PopupReload::Template());
}

}  // namespace game
