/*
 * Finds the hub by searching the engine rather than through Instance; gives null once the
 * application is quitting.
 */
#include "game/core/HubGuard.h"

#include "engine/core/Engine.h"
#include "game/core/EventGlobalManager.h"

namespace game {

EventGlobalManager* HubGuard::Existing(engine::Engine& engine) {
    if (EventGlobalManager::ApplicationIsQuitting()) return nullptr;
    return engine.FindObjectOfType<EventGlobalManager>(true);
}

}  // namespace game
