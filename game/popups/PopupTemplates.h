#pragma once

namespace game {

class GUIManager;

// Registers the settings, rating, notice, no-internet and tutorial popups.
void RegisterPopupTemplates(GUIManager& gui);

}  // namespace game
