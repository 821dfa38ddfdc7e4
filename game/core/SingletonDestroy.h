#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace game {

// Base of scene-bound central objects (CameraManager, Hunter): they live and die
// with their scene. Instance finds one in the scene or makes a plain object
// with a T; it never outlives the object.
// A subclass that overrides Awake calls the base's first.
template <class T>
class SingletonDestroy : public engine::Component {
public:
    static T* Instance() {
        engine::Engine* current = engine::Engine::Current();
        if (!current) return nullptr;
        if (!Registered(*current)) {
            _instance = current->FindObjectOfType<T>();
            if (!_instance) _instance = &current->CreateGameObject().AddComponent<T>();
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
