#include "game/core/QoBehaviour.h"

#include "game/core/EventGlobalManager.h"

namespace game {

engine::Transform& QoBehaviour::Transform() {
    if (!_privateTransform) _privateTransform = &transform();
    return *_privateTransform;
}

EventGlobalManager* QoBehaviour::Evm() {
    if (!_eventGlobalManager) _eventGlobalManager = EventGlobalManager::Instance();
    return _eventGlobalManager.get();
}

}  // namespace game
