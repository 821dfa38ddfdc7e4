#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// A piece of behaviour on a game object. The engine drives the lifecycle:
// Awake -> OnEnable -> Start (once, before the first Update) -> Update ->
// LateUpdate -> OnDisable -> OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    // Inline: asked many times a frame. A component without an object is a broken contract.
    GameObject& gameObject() const {
        if constexpr (kAssertsOn)
            if (!owner_) Orphaned();
        return *owner_;
    }
    Transform& transform() const {
        if constexpr (kAssertsOn)
            if (!owner_) Orphaned();
        return *transform_;
    }
    Engine& engine() const;

    // Only behaviours can be switched off; a transform is always enabled.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Routines run until they finish, are stopped, or this component's object
    // is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();

    // Named methods, callable by name (delayed invocations, animation events).
    void DefineMethod(const std::string& name, std::function<void()> method);
    bool HasMethod(const std::string& name) const;
    // Calls the named method now; false when this component has none of that name.
    bool CallMethod(const std::string& name);

    // Calls the named method after `seconds` of game time.
    void Invoke(const std::string& name, float seconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Lifecycle state, for the engine and for tests.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroying() const { return destroying_; }

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Transforms are not behaviours: no lifecycle switch.
    virtual bool IsBehaviour() const { return true; }
    // Something a UI layout reads of this component changed (see Engine::layoutInputVersion).
    void TouchLayoutInputs();

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    friend class Application;

    // Brings the OnEnable/OnDisable state in line with enabled and active-in-hierarchy.
    void Refresh();
    void RunAwake();
    void RunStart();
    void RunUpdate() { Update(); }
    void RunLateUpdate() { LateUpdate(); }
    void RunDestroy();
    [[noreturn]] static void Orphaned();
    // enableState_ and the engine's list of enabled behaviours change together.
    void SetEnableState(bool on);
    // Overridden as any other hook. These empty ones note that they ran, so the engine
    // stops calling a component that has neither; private, so no override can call one.
    virtual void Update();
    virtual void LateUpdate();
    // Started, with neither an Update nor a LateUpdate of its own: the frame can pass it by.
    bool Idle() const { return started_ && noUpdate_ && noLateUpdate_; }

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, which lives as long as the owner
    unsigned long long order_ = 0;    // attach order, set by the owner
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableState_ = false;  // OnEnable called without a matching OnDisable
    bool started_ = false;
    bool destroying_ = false;
    bool destroyed_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    std::map<std::string, std::function<void()>> methods_;
};

}  // namespace engine

// Component::GetComponent is defined in GameObject.h.
