#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/core/EngineEpoch.h"
#include "game/core/TypeName.h"

namespace game {

// The statics and the Instance lookup shared by Singleton<T> and QoSingleton<T>.
// T is the concrete singleton class; each T has its own set.
template <class T>
class SingletonState {
public:
    SingletonState() = delete;

    // The one T: the registered one, else one found in the loaded scenes, else a
    // new persistent object "(singleton) <T>". Nothing once the application quits.
    static T* Instance() {
        ForgetEndedQuit();
        if (applicationIsQuitting) {
            engine::Log::Warning("[Singleton] Instance '" + TypeName::Of<T>() +
                                 "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        engine::Engine* current = engine::Engine::Current();
        if (!current) return nullptr;
        if (!Registered(*current)) {
            _instance = current->FindObjectOfType<T>();
            if (_instance) current->DontDestroyOnLoad(_instance->gameObject());
            if (current->FindObjectsOfType<T>().size() > 1) {
                engine::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (!_instance && !applicationIsQuitting) {
                engine::GameObject& made = current->CreateGameObject("(singleton) " + TypeName::Of<T>());
                _instance = &made.AddComponent<T>();
                current->DontDestroyOnLoad(made);
            }
        }
        return Registered(*current) ? _instance.get() : nullptr;
    }

    // The registered T of the current engine, if any; never makes one and never
    // warns (for code that runs outside a game too, such as reading the record).
    static T* Existing() {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        engine::Engine* current = engine::Engine::Current();
        return current && Registered(*current) ? _instance.get() : nullptr;
    }

    // The creation step of a T: it becomes the instance (replacing any earlier
    // one) and survives scene loads.
    static void Register(T& self) {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        _instance = &self;
        self.engine().DontDestroyOnLoad(self.gameObject());
    }

    // From now on, until this engine is gone, Instance gives nothing.
    static void MarkQuitting(engine::Engine& engine) {
        applicationIsQuitting = true;
        quitEpoch_ = EngineEpoch::Of(engine);
    }

    static bool ApplicationIsQuitting() {
        ForgetEndedQuit();
        return applicationIsQuitting;
    }

private:
    // The flag belongs to the engine that quit; a later engine starts afresh.
    static void ForgetEndedQuit() {
        if (applicationIsQuitting && quitEpoch_.expired()) applicationIsQuitting = false;
    }

    // A registered instance counts only while it lives, in the current engine.
    static bool Registered(engine::Engine& current) {
        T* found = _instance.get();
        return found && &found->gameObject().engine() == &current;
    }

    static inline engine::Ref<T> _instance;
    // Re-entrant: a T made here may read Instance from its own creation step.
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
    static inline std::weak_ptr<const void> quitEpoch_;
};

}  // namespace game
