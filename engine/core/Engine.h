#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineSubsystem.h"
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
enum class FramePhase { Input, Physics, Animation, Render };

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

    // One frame: input, physics, Update, routines and tweens, animation,
    // LateUpdate, rendering, end of frame, deferred destruction, scene loads.
    void Step(float dt);
    long long frameCount() const { return time_.frameCount(); }
    // Grows whenever any transform changes; lets caches (physics, rendering) skip work.
    unsigned long long transformVersion() const { return transformVersion_; }
    // Grows whenever a UI rectangle's size may have changed: a reparent, a component
    // added or destroyed, a rectangle or canvas resized. Still UI reads its sizes back.
    unsigned long long layoutVersion() const { return layoutVersion_; }
    void BumpLayoutVersion() { ++layoutVersion_; }
    // Grows whenever something a UI layout reads may have changed besides sizes: an
    // activation or enabled switch, a sibling order, a move of a rectangle's transform,
    // a text or a layout setting. Equal versions let the UI skip a layout pass.
    unsigned long long layoutInputVersion() const { return layoutInputVersion_; }
    void BumpLayoutInputs() { ++layoutInputVersion_; }
    // Grows whenever an object's layer changes.
    unsigned long long layerVersion() const { return layerVersion_; }
    // Tags of watched transforms (Transform::set_watchTag) whose world pose may have changed
    // since their watcher last took the list; the watcher clears it.
    std::vector<std::uint32_t>& movedWatchTags() { return movedWatchTags_; }

    void AddFrameHook(FramePhase phase, std::function<void()> hook);

    // The engine's one T (made with T(Engine&) on first use).
    template <class T>
    T& Subsystem() {
        static_assert(std::is_base_of_v<EngineSubsystem, T>, "subsystems derive from EngineSubsystem");
        if (T* found = FindSubsystem<T>()) return *found;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        subsystems_.emplace_back(std::type_index(typeid(T)), std::move(made));
        return ref;
    }
    template <class T>
    T* FindSubsystem() const {
        for (const auto& [type, s] : subsystems_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
        return nullptr;
    }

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
    friend class Transform;

    void RunHooks(FramePhase phase);
    void RunDeferredDestruction();
    void DestroyNow(GameObject& object);
    void ForEachBehaviour(const std::function<void(Component&)>& fn);
    double RealNow() const;
    // The list of behaviours a frame calls: enableState_ set and not idle, kept in the
    // order of a walk over the objects (creation order) and their components (attach order).
    void Enlist(Component& c);
    void Delist(Component& c);
    static bool EnabledBefore(const Component* a, const Component* b);
    unsigned long long NextOrder() { return ++nextOrder_; }

    EngineOptions options_;
    Time time_;
    Random random_;
    Application application_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> enabled_;
    std::vector<Component*> live_;  // kept between frames only to keep its storage
    unsigned long long nextOrder_ = 0;
    bool idleFound_ = false;  // a listed component turned out idle this frame
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::vector<std::function<void()>> hooks_[4];
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSubsystem>>> subsystems_;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    unsigned long long transformVersion_ = 0;
    unsigned long long layoutVersion_ = 0;
    unsigned long long layoutInputVersion_ = 0;
    unsigned long long layerVersion_ = 0;
    std::vector<std::uint32_t> movedWatchTags_;
    double startWall_ = 0.0;
    double simulatedReal_ = 0.0;
    Engine* previous_ = nullptr;
};

}  // namespace engine
