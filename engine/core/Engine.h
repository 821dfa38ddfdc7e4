#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class RoutineScheduler;
class TweenManager;

struct EngineOptions {
    std::uint32_t seed = 5489u;
    // Headless runs count real time from the frame steps, so runs repeat exactly.
    bool wallClock = false;
};

// Points of a frame where subsystems (input, physics, rendering) plug in.
enum class FramePhase { Input, Physics, Render };

// Owns the objects, scenes, clock and schedulers, and runs frames.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run; the static singletons of the game find their
    // scenes through it. Set while an engine exists.
    static Engine* Current();

    Time& time() { return time_; }
    Random& random() { return random_; }
    Application& application() { return application_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }

    // A new object at the scene root of the active scene, or under `parent`.
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Destroyed at the end of the frame, with its subtree.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Keeps the object's whole tree across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // One frame: input, Update, routines and tweens, LateUpdate, end of frame,
    // deferred destruction, scene loads.
    void Step(float dt);
    long long frameCount() const { return time_.frameCount(); }

    void AddFrameHook(FramePhase phase, std::function<void()> hook);

    // Every object in loaded scenes, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    GameObject* Find(const std::string& name) const;

    // Destroys every object of a scene now (used when a scene is replaced).
    void DestroySceneObjects(int sceneHandle);

private:
    friend class GameObject;
    friend class Component;
    friend class Application;

    void RunDeferredDestruction();
    void DestroyNow(GameObject& object);
    void ForEachBehaviour(const std::function<void(Component&)>& fn);
    double RealNow() const;

    EngineOptions options_;
    Time time_;
    Random random_;
    Application application_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::vector<std::function<void()>> hooks_[3];
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    double startWall_ = 0.0;
    double simulatedReal_ = 0.0;
    Engine* previous_ = nullptr;
};

}  // namespace engine
