#pragma once

namespace game {

class GUIManager;

// Registers the shop popup.
void RegisterCosmeticsPanels(GUIManager& gui);

}  // namespace game
