/*
 * Gives the GUI manager the layout of each progression panel, filed under its panel type. The main
 * screen also gets a function that shows it, and the victory screen's layout is the one that takes
 * the tuning values.
 */
#include "game/progression/ProgressionPanels.h"

#include "engine/core/Engine.h"
#include "game/core/GameEnvironment.h"
#include "game/core/TuningCache.h"
#include "game/progression/LoseScreen.h"
#include "game/progression/MainScreen.h"
#include "game/progression/PopupGunReward.h"
#include "game/progression/PopupUnlockMap.h"
#include "game/progression/ProgressionConfig.h"
#include "game/progression/RoleScreen.h"
#include "game/progression/UnlockGunScreen.h"
#include "game/progression/VictoryScreen.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterProgressionPanels(GUIManager& gui) {
    // The tuning comes from the cache for this GUI's engine, and has to be at hand before the
    // victory layout is made.
    const ProgressionConfig& config = TuningCache<ProgressionConfig>::Get(gui.engine());
    gui.panelLayouts.Register(UiPanelType::MainScreen, MainScreen::Layout());
    // The lambda puts off MainScreen::Show until the panel is asked for; registering shows
    // nothing.
    gui.panelLayouts.RegisterShow(UiPanelType::MainScreen, []() -> UIPanel* { return MainScreen::Show(); });
    gui.panelLayouts.Register(UiPanelType::VictoryScreen, VictoryScreen::Layout(config));
    gui.panelLayouts.Register(UiPanelType::LoseScreen, LoseScreen::Layout());
    gui.panelLayouts.Register(UiPanelType::UnlockGunScreen, UnlockGunScreen::Layout());
    gui.panelLayouts.Register(UiPanelType::PopupUnlockMap, PopupUnlockMap::Layout());
    gui.panelLayouts.Register(UiPanelType::PopupGunReward, PopupGunReward::Layout());
    gui.panelLayouts.Register(UiPanelType::RoleScreen, RoleScreen::Layout());
}

}  // namespace game
