/*
 * Fills the GUI manager's layout table with one prefab for each popup type, and gives the game
 * environment a default way to ask for a rating.
 */
#include "game/popups/PopupPanels.h"

#include "engine/core/Engine.h"
#include "game/core/GameEnvironment.h"
#include "game/popups/PopupNoInternet.h"
#include "game/popups/PopupNotification.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupSetting.h"
#include "game/popups/PopupTutorial.h"
#include "game/services/PopupConsent.h"
#include "game/services/PopupInterAdsNotif.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterPopupPanels(GUIManager& gui) {
    // The popups' Show methods request a panel by type and cast it to their own class, so a type
    // paired with another popup's layout would make the cast fail and Show return null.
    gui.panelLayouts.Register(UiPanelType::PopupSetting, PopupSetting::Layout());
    gui.panelLayouts.Register(UiPanelType::PopupRate, PopupRate::Layout());
    gui.panelLayouts.Register(UiPanelType::PopupNotification, PopupNotification::Layout());
    gui.panelLayouts.Register(UiPanelType::PopupNoInternet, PopupNoInternet::Layout());
    gui.panelLayouts.Register(UiPanelType::PopupTutorial, PopupTutorial::Layout());
    // The advertising flow's two popups; the services installer connects them.
    gui.panelLayouts.Register(UiPanelType::PopupConsent, PopupConsent::Layout());
    gui.panelLayouts.Register(UiPanelType::PopupInterAdsNotif, PopupInterAdsNotif::Layout());
    // Reaching the rating level opens the rating popup, unless something else already answers.
    GameEnvironment::Services& services = gui.engine().Subsystem<GameEnvironment>().services;
    // A handler installed before this call is kept. The panel that Show returns is dropped, as the
    // callback hands nothing back.
    if (!services.showRatePopup) services.showRatePopup = [] { PopupRate::Show(); };
}

}  // namespace game
