/*
 * Looks up the UI's link to the game flow without creating one; no current engine gives null.
 */
#include "game/core/GameFlowLink.h"

#include "engine/core/Engine.h"

namespace game {

GameFlowLink* GameFlowLink::Find(engine::Engine& engine) { return engine.FindSubsystem<GameFlowLink>(); }

GameFlowLink* GameFlowLink::Current() {
    engine::Engine* current = engine::Engine::Current();
    return current ? Find(*current) : nullptr;
}

}  // namespace game
