#pragma once

namespace game {

class GUIManager;

// Registers the hunt play screen, the reload and rehydrate popups.
void RegisterHuntPanels(GUIManager& gui);

}  // namespace game
