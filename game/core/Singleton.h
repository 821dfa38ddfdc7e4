#pragma once

#include "engine/core/Component.h"
#include "game/core/SingletonState.h"

namespace game {

// Base of the persistent central objects (GameManager, EventGlobalManager...):
//   class AdManager : public Singleton<AdManager> { ... };
//   AdManager* ads = AdManager::Instance();
// Instance finds or makes the one object and keeps it across scene loads; once
// the application quits it gives nothing (with a warning) and never makes one.
// A subclass that overrides Awake or OnApplicationQuit calls the base's first.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return SingletonState<T>::Instance(); }
    // The live one, without making one (see SingletonState::Existing).
    static T* Existing() { return SingletonState<T>::Existing(); }
    static bool ApplicationIsQuitting() { return SingletonState<T>::ApplicationIsQuitting(); }

protected:
    void Awake() override { SingletonState<T>::Register(static_cast<T&>(*this)); }
    void OnApplicationQuit() override { SingletonState<T>::MarkQuitting(engine()); }
};

}  // namespace game
