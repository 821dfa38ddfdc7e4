#include "game/progression/ProgressionTemplates.h"

#include "game/ui/GUIManager.h"

namespace game {

void RegisterProgressionTemplates(GUIManager& /*gui*/) {}

}  // namespace game
