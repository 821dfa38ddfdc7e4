#pragma once

#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class ConfigManager;
class GameManager;
class EventGlobalManager;

// Base of most scene components: cached shortcuts to the object's transform
// and to the central singletons. A shortcut looks the singleton up again
// whenever its cache is empty or its target has been destroyed.
//
// Gm() and Cfg() are templates so that this header needs only the forward
// declarations: they compile in any file that includes the full GameManager /
// ConfigManager header, and nowhere else.
class QoBehaviour : public engine::Component {
public:
    // Components derived from QoBehaviour name the engine's type engine::Transform;
    // inside them, Transform is this shortcut.
    engine::Transform& Transform();

    template <class T = GameManager>
    T* Gm() {
        static_assert(std::is_same_v<T, GameManager>, "Gm() gives the GameManager");
        if (!_gameManager) _gameManager = T::Instance();
        return _gameManager.get();
    }

    EventGlobalManager* Evm();

    template <class T = ConfigManager>
    T* Cfg() {
        static_assert(std::is_same_v<T, ConfigManager>, "Cfg() gives the ConfigManager");
        if (!_cfg) _cfg = T::Instance();
        return _cfg.get();
    }

    // Called by the object pools when the object is taken from / returned to a
    // pool; override to reset state.
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}

private:
    engine::Ref<ConfigManager> _cfg;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<EventGlobalManager> _eventGlobalManager;
    engine::Ref<engine::Transform> _privateTransform;
};

}  // namespace game
