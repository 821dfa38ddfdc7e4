#include "game/core/QoBehaviour.h"

#include "game/core/EventGlobalManager.h"

namespace game {

engine::Transform& QoBehaviour::Transform() {
    if (!_privateTransform) _privateTransform = &transform();
    return *_privateTransform;
}

EventGlobalManager* QoBehaviour::Evm() {
    // Unsubscribing while the game quits must not ask for (and warn about) a hub that is gone.
    if (!_eventGlobalManager && !EventGlobalManager::ApplicationIsQuitting())
        _eventGlobalManager = EventGlobalManager::Instance();
    return _eventGlobalManager.get();
}

}  // namespace game
