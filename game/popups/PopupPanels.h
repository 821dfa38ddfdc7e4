#pragma once

namespace game {

class GUIManager;

// Registers the settings, rating, notice, no-internet and tutorial popups.
void RegisterPopupPanels(GUIManager& gui);

}  // namespace game
