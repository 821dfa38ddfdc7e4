#pragma once

#include "game/core/QoBehaviour.h"
#include "game/core/SingletonState.h"

namespace game {

// Singleton<T> with the QoBehaviour shortcuts; the same Instance rules.
// A subclass that overrides Awake or OnApplicationQuit calls the base's first.
template <class T>
class QoSingleton : public QoBehaviour {
public:
    static T* Instance() { return SingletonState<T>::Instance(); }
    static bool ApplicationIsQuitting() { return SingletonState<T>::ApplicationIsQuitting(); }

protected:
    void Awake() override { SingletonState<T>::Register(static_cast<T&>(*this)); }
    void OnApplicationQuit() override { SingletonState<T>::MarkQuitting(engine()); }
};

}  // namespace game
