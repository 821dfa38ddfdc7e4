/*
 * Gives the GUI manager the template of each progression panel, filed under its panel type, with a
 * show function for the main screen as well. The tuning is loaded first, because the victory
 * screen's template is made from it.
 */
#include "game/progression/ProgressionTemplates.h"

#include "engine/core/Engine.h"
#include "game/core/GameEnvironment.h"
#include "game/progression/RoleScreen.h"
#include "game/progression/LoseScreen.h"
#include "game/progression/MainScreen.h"
#include "game/progression/PopupGunReward.h"
#include "game/progression/PopupUnlockMap.h"
#include "game/progression/ProgressionConfig.h"
#include "game/progression/UnlockGunScreen.h"
#include "game/progression/VictoryScreen.h"
#include "game/ui/GUIManager.h"

namespace game {

void RegisterProgressionTemplates(GUIManager& gui) {
    const GameEnvironment* env = gui.engine().FindSubsystem<GameEnvironment>();
    // Without a GameEnvironment the path is empty, and LoadOrDefault then returns the built-in
    // values without touching the disk. The result is a local value that ends with this function,
    // and the file is read again on each call.
    const ProgressionConfig config = ProgressionConfig::LoadOrDefault(env ? env->contentDir : std::filesystem::path());
    gui.panelTemplates.Register(UiPanelType::MainScreen, MainScreen::Template());
    gui.panelTemplates.RegisterShow(UiPanelType::MainScreen, []() -> UIPanel* { return MainScreen::Show(); });
    gui.panelTemplates.Register(UiPanelType::VictoryScreen, VictoryScreen::Template(config));
    gui.panelTemplates.Register(UiPanelType::LoseScreen, LoseScreen::Template());
    gui.panelTemplates.Register(UiPanelType::UnlockGunScreen, UnlockGunScreen::Template());
    gui.panelTemplates.Register(UiPanelType::PopupUnlockMap, PopupUnlockMap::Template());
    gui.panelTemplates.Register(UiPanelType::PopupGunReward, PopupGunReward::Template());
    gui.panelTemplates.Register(UiPanelType::RoleScreen, RoleScreen::Template());
}

}  // namespace game
