#pragma once

namespace game {

class GUIManager;

// Registers the shop popup.
void RegisterCosmeticsTemplates(GUIManager& gui);

}  // namespace game
