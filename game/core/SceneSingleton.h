#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace game {

// Base of the scene-bound singletons (SingletonDestroy, SingletonDontDestroy):
// Instance finds one in the current engine or makes a plain object with a T;
// it never outlives the object. An object Instance has to make survives scene
// loads when `KeepAcrossLoads`.
// A subclass that overrides Awake calls the base's first.
template <class T, bool KeepAcrossLoads>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        engine::Engine* current = engine::Engine::Current();
        if (!current) return nullptr;
        if (!Registered(*current)) {
            _instance = current->FindObjectOfType<T>();
            if (!_instance) {
                engine::GameObject& made = current->CreateGameObject();
                _instance = &made.AddComponent<T>();
                if constexpr (KeepAcrossLoads) current->DontDestroyOnLoad(made);
            }
        }
        return _instance.get();
    }
    static void set_Instance(T* value) { _instance = value; }

protected:
    void Awake() override { _instance = static_cast<T*>(this); }

private:
    static bool Registered(engine::Engine& current) {
        T* found = _instance.get();
        return found && &found->gameObject().engine() == &current;
    }

    static inline engine::Ref<T> _instance;
};

}  // namespace game
