#include "game/hunt/HuntTemplates.h"

#include "game/ui/GUIManager.h"

namespace game {

void RegisterHuntTemplates(GUIManager& /*gui*/) {}

}  // namespace game
