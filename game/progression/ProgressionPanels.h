#pragma once

namespace game {

class GUIManager;

// Registers the result screens, main screen, gun-unlock, map-unlock and gun-reward panels, and the role screen.
void RegisterProgressionPanels(GUIManager& gui);

}  // namespace game
