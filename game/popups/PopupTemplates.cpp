/*
 * Ties each popup's panel type to the prefab its class builds, in the template table of the GUI
 * manager passed in. The same type value is what a popup's Show hands to NewPanel, as
 * PopupTutorial does, so registration has to come before the first Show. It also supplies a
 * default for the rating service of the game environment.
 */
#include "game/popups/PopupTemplates.h"

#include "game/popups/PopupNoInternet.h"
#include "game/popups/PopupNotification.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupSetting.h"
#include "game/popups/PopupTutorial.h"
#include "game/services/PopupConsent.h"
#include "game/services/PopupInterAdsNotif.h"
#include "engine/core/Engine.h"
#include "game/core/GameEnvironment.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterPopupTemplates(GUIManager& gui) {
    gui.panelTemplates.Register(UiPanelType::PopupSetting, PopupSetting::Template());
    gui.panelTemplates.Register(UiPanelType::PopupRate, PopupRate::Template());
    gui.panelTemplates.Register(UiPanelType::PopupNotification, PopupNotification::Template());
    gui.panelTemplates.Register(UiPanelType::PopupNoInternet, PopupNoInternet::Template());
    gui.panelTemplates.Register(UiPanelType::PopupTutorial, PopupTutorial::Template());
    // The advertising flow's two popups; the services installer connects them.
    gui.panelTemplates.Register(UiPanelType::PopupConsent, PopupConsent::Template());
    gui.panelTemplates.Register(UiPanelType::PopupInterAdsNotif, PopupInterAdsNotif::Template());
    // Reaching the rating level opens the rating popup, unless something else already answers.
    GameEnvironment::Services& services = gui.engine().Subsystem<GameEnvironment>().services;
    // A handler set before this call stays in place. The lambda captures nothing, so it does not
    // tie the service to this gui object.
    if (!services.showRatePopup) services.showRatePopup = [] { PopupRate::Show(); };
}

}  // namespace game
