#pragma once

namespace game {

class GUIManager;

// Registers the pose and colour select screen and the hide play screen.
void RegisterHidePanels(GUIManager& gui);

}  // namespace game
