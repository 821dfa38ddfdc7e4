/*
 * Implements the tween handle as a thin layer over a weakly held TweenState. Every call first
 * resolves the handle through Live or Controllable and forwards to the state only if it gets one.
 * Setters return the handle either way, so a chain goes on even when the tween is gone. Live
 * serves settings and queries that still make sense inside a sequence, while Controllable also
 * turns away nested tweens.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenState.h"

namespace engine {

// The returned shared_ptr keeps the state alive for the whole forwarded call, even if a callback
// there makes others let go of it. An expired handle and a killed state that is still held
// elsewhere both give null.
std::shared_ptr<TweenState> Tween::Live() const {
    auto s = state_.lock();
    return s && !s->killed() ? s : nullptr;
}

std::shared_ptr<TweenState> Tween::Controllable() const {
    auto s = Live();
    return s && !s->nested() ? s : nullptr;
}

// The shorter overloads fill in defaults and end in the three-argument form, so there is a single
// place that reaches the state.
Tween& Tween::SetEase(Ease ease) { return SetEase(ease, kDefaultOvershoot, 0.0f); }

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) { return SetEase(ease, overshootOrAmplitude, 0.0f); }

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto s = Live()) s->SetEase(ease, overshootOrAmplitude, period);
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // The curve is captured by value, since the tween may outlive the caller's object.
    if (auto s = Live()) s->SetCustomEase([curve](float t) { return curve.Evaluate(t); });
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Delay and loops need Controllable because a sequence reads a part's full length once, when
    // it is added; a later change would no longer fit the timeline.
    if (auto s = Controllable()) s->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = Controllable()) s->SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto s = Live()) s->SetId(std::move(id));
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (auto s = Live()) s->SetTarget(target);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (auto s = Live()) s->SetUnscaled(unscaled);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Ignored after the start.
    if (auto s = Live(); s && !s->started()) s->SetRelative(relative);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto s = Live()) s->SetAutoKill(autoKill);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto s = Live()) s->OnStart(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto s = Live()) s->OnUpdate(std::move(callback));
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto s = Live()) s->OnStepComplete(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = Live()) s->OnComplete(std::move(callback));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto s = Live()) s->OnKill(std::move(callback));
    return *this;
}

void Tween::Pause() {
    if (auto s = Controllable()) s->SetPaused(true);
}

void Tween::Play() {
    if (auto s = Controllable()) s->SetPaused(false);
}

void Tween::Restart() {
    if (auto s = Controllable()) s->Restart();
}

void Tween::Complete(bool withInnerCallbacks) {
    if (auto s = Controllable()) s->Complete(withInnerCallbacks);
}

void Tween::Kill(bool complete) {
    if (auto s = Controllable()) s->Kill(complete);
}

bool Tween::IsActive() const { return Live() != nullptr; }

// Also true for a tween still waiting in its delay, or nested in a sequence that is not moving, as
// only this state's own flags are tested.
bool Tween::IsPlaying() const {
    auto s = Live();
    return s && !s->paused() && !s->complete();
}

bool Tween::IsComplete() const {
    auto s = Live();
    return s && s->complete();
}

// A dead handle answers 0, which looks the same as a tween that has not moved yet; use IsActive to
// tell them apart.
float Tween::Elapsed(bool includeLoops) const {
    auto s = Live();
    return s ? s->ElapsedTime(includeLoops) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    auto s = Live();
    return s ? s->DurationTime(includeLoops) : 0.0f;
}

float Tween::Delay() const {
    auto s = Live();
    return s ? s->delay() : 0.0f;
}

int Tween::CompletedLoops() const {
    auto s = Live();
    return s ? s->completedLoops() : 0;
}

}  // namespace engine
