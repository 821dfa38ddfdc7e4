/*
 * Keeps a component's lifecycle in one-way flags (awoken_, started_, destroyed_) and one switch,
 * enableState_. The engine and the owning object call RunAwake, Refresh, RunStart and RunDestroy,
 * which return early when their step is already done. Each change of enableState_ goes through
 * SetEnableState, so the engine's list of enabled behaviours follows it. Coroutines and delayed
 * calls are handed to the engine's RoutineScheduler under this component.
 */
#include "engine/core/Component.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::Orphaned() {
    AssertFailed(__FILE__, __LINE__, "owner_", "component used without an owning game object");
}

Engine& Component::engine() const { return gameObject().engine(); }

void Component::set_enabled(bool on) {
    if (!IsBehaviour() || enabled_ == on) return;
    enabled_ = on;
    TouchLayoutInputs();
    Refresh();
}

// Tests destroyed_, not destroying_: a component queued by Destroy can still answer true until its
// RunDestroy.
bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::TouchLayoutInputs() {
    if (owner_) owner_->engine().BumpLayoutInputs();
}

void Component::Refresh() {
    if (!IsBehaviour()) return;
    const bool want = awoken_ && enabled_ && !destroyed_ && owner_->activeInHierarchy();
    if (want == enableState_) return;
    // The state flips before the callback, so an OnEnable that calls set_enabled(false) re-enters
    // here, finds want false against true, and gets its OnDisable at once.
    SetEnableState(want);
    if (want)
        OnEnable();
    else
        OnDisable();
}

void Component::SetEnableState(bool on) {
    enableState_ = on;
    if (on)
        owner_->engine().Enlist(*this);
    else
        owner_->engine().Delist(*this);
}

void Component::Update() {
    noUpdate_ = true;
    // Only raises a flag; Step takes idle components off the list after its LateUpdate pass.
    if (Idle()) owner_->engine_->idleFound_ = true;
}

void Component::LateUpdate() {
    noLateUpdate_ = true;
    if (Idle()) owner_->engine_->idleFound_ = true;
}

void Component::RunAwake() {
    if (awoken_ || !IsBehaviour()) return;
    awoken_ = true;
    Awake();
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    Start();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    if (enableState_) {
        SetEnableState(false);
        OnDisable();
    }
    destroyed_ = true;
    if (awoken_) OnDestroy();
    // Cleared after the callbacks, because Invoke refuses only once destroyed_ is set and
    // OnDisable above can still schedule a call.
    engine().routines().StopAll(*this);
    engine().routines().CancelInvoke(*this);
}

Coroutine Component::StartCoroutine(Routine routine) {
    // destroying_ is set as soon as Destroy is called, so from then on the caller gets an empty
    // handle.
    if (destroyed_ || destroying_) return {};
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(Coroutine handle) { engine().routines().Stop(handle); }
void Component::StopAllCoroutines() { engine().routines().StopAll(*this); }

void Component::DefineMethod(const std::string& name, std::function<void()> method) {
    methods_[name] = std::move(method);
}

bool Component::HasMethod(const std::string& name) const { return methods_.count(name) != 0; }

bool Component::CallMethod(const std::string& name) {
    auto it = methods_.find(name);
    if (it == methods_.end() || !it->second) return false;
    // Copy: the method may redefine itself while it runs.
    auto fn = it->second;
    fn();
    return true;
}

void Component::Invoke(const std::string& name, float seconds) {
    if (destroyed_) return;
    engine().routines().Invoke(*this, name, seconds);
}
void Component::CancelInvoke(const std::string& name) { engine().routines().CancelInvoke(*this, name); }
void Component::CancelInvoke() { engine().routines().CancelInvoke(*this); }
bool Component::IsInvoking(const std::string& name) const { return engine().routines().IsInvoking(*this, name); }
bool Component::IsInvoking() const { return engine().routines().IsInvoking(*this); }

}  // namespace engine
