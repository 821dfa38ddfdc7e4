/*
 * Plays a controller's state machine on one object. Each step moves the clip time of the current
 * state and of a fade's target, then advances the fade or looks for a transition, writes the pose
 * through one clip binding per state and last fires the crossed events. Parameter setters only
 * change stored values, which wait for a later step's transition check, while Play and CrossFade
 * change the running state directly. A generation count lets a step notice that a handler it
 * called has changed the playback.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <utility>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using ParameterType = AnimatorController::ParameterType;

const std::string kNoName;

}  // namespace

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bindings_.clear();
    values_.clear();
    current_ = {};
    next_ = {};
    fadeElapsed_ = fadeDuration_ = 0.0f;
    ++generation_;
    if (!controller_) return;
    // Bindings and values get one slot per state and parameter here and are not resized later, so
    // the controller's states and parameters must be complete before it is set.
    for (const auto& s : controller_->states())
        bindings_.push_back(s.clip ? ClipBinding(s.clip, transform()) : ClipBinding());
    for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue ? 1 : 0);
    current_.state = controller_->defaultState();
}

// Gives an index only when the type matches too: a bool's hash passed to SetTrigger yields -1 and
// a warning, and the setter then writes nothing. GetBool does its own lookup, so it stays silent
// and accepts both types.
int Animator::FindParameter(int hash, ParameterType type, const char* what) const {
    const int index = controller_ ? controller_->FindParameter(hash) : -1;
    const bool ok = index >= 0 && controller_->parameters()[static_cast<std::size_t>(index)].type == type;
    if (!ok)
        Log::Warning(std::string("animator on '") + gameObject().name() + "': no " + what + " parameter with hash " +
                     std::to_string(hash));
    return ok ? index : -1;
}

void Animator::SetTrigger(int hash) {
    if (int i = FindParameter(hash, ParameterType::Trigger, "trigger"); i >= 0)
        values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(int hash) {
    if (int i = FindParameter(hash, ParameterType::Trigger, "trigger"); i >= 0)
        values_[static_cast<std::size_t>(i)] = 0;
}

void Animator::SetBool(int hash, bool value) {
    if (int i = FindParameter(hash, ParameterType::Bool, "bool"); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(int hash) const {
    const int index = controller_ ? controller_->FindParameter(hash) : -1;
    return index >= 0 && values_[static_cast<std::size_t>(index)] != 0;
}

void Animator::Play(int stateHash, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(stateHash) : -1;
    if (index < 0) {
        Log::Warning("animator on '" + gameObject().name() + "': no state with hash " + std::to_string(stateHash));
        return;
    }
    current_ = {index, 0.0};
    if (const auto& clip = StateAt(index).clip) current_.time = static_cast<double>(normalizedTime) * clip->length();
    next_ = {};
    ++generation_;
}

void Animator::CrossFade(const std::string& state, float seconds) {
    const int index = controller_ ? controller_->FindState(StringToHash(state)) : -1;
    if (index < 0 || current_.state < 0) {
        Log::Warning("animator on '" + gameObject().name() + "': no state '" + state + "'");
        return;
    }
    // The negated test sends NaN to the instant route as well. Sample divides by fadeDuration_, so
    // it must be above 0 whenever next_ holds a state.
    if (!(seconds > 0.0f)) {
        Play(StringToHash(state));
        return;
    }
    // A fade already running is replaced: its target is dropped and the new one starts at weight 0
    // over the same current state.
    next_ = {index, 0.0};
    fadeElapsed_ = 0.0f;
    fadeDuration_ = seconds;
    ++generation_;
}

const AnimatorController::State& Animator::StateAt(int index) const {
    return controller_->states()[static_cast<std::size_t>(index)];
}

const std::string& Animator::currentStateName() const {
    return current_.state >= 0 ? StateAt(current_.state).name : kNoName;
}

const std::string& Animator::nextStateName() const { return next_.state >= 0 ? StateAt(next_.state).name : kNoName; }

double Animator::Normalized(const Run& run) const {
    if (run.state < 0) return 0.0;
    const auto& clip = StateAt(run.state).clip;
    // Reading 1 without a usable length avoids a division by zero and lets exit times up to 1 hold
    // at once.
    return clip && clip->length() > 0.0f ? run.time / clip->length() : 1.0;
}

float Animator::normalizedTime() const { return static_cast<float>(Normalized(current_)); }

bool Animator::Loops(int state) const {
    const auto& clip = StateAt(state).clip;
    return clip && clip->loops();
}

float Animator::SampleTime(const Run& run) const {
    const auto& clip = StateAt(run.state).clip;
    return clip ? clip->WrapTime(run.time) : 0.0f;
}

bool Animator::ConditionsHold(const AnimatorController::Link& link, double fromNorm, double toNorm) const {
    for (const auto& [param, wanted] : link.conditions)
        if ((values_[static_cast<std::size_t>(param)] != 0) != wanted) return false;
    if (!link.exitTime) return true;
    const double e = *link.exitTime;
    // With e = 0.75, a step from 1.7 to 1.8 raises the floor from 0 to 1 and passes, while 1.8 to
    // 1.9 stays at 1 and does not. If the conditions fail on the crossing step, the link has to
    // wait for the next loop.
    if (Loops(current_.state) && e < 1.0)
        // Crossed n + e (n = 0, 1, ...) during this step.
        return toNorm >= e && std::floor(toNorm - e) > std::floor(fromNorm - e);
    return toNorm >= e;
}

bool Animator::TakeTransition(double fromNorm, double toNorm) {
    const AnimatorController::Link* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const auto& link : controller_->links()) {
            const bool anyState = link.from < 0;
            if (pass == 0 ? !anyState : link.from != current_.state) continue;
            // Without this check a bool that stays true would restart the target state again and
            // again.
            if (anyState && link.to == current_.state && !link.canTransitionToSelf) continue;
            if (ConditionsHold(link, fromNorm, toNorm)) {
                taken = &link;
                break;
            }
        }
    if (!taken) return false;
    // Triggers that the taken link does not use stay set for a later transition.
    for (const auto& [param, wanted] : taken->conditions)
        if (controller_->parameters()[static_cast<std::size_t>(param)].type == ParameterType::Trigger)
            values_[static_cast<std::size_t>(param)] = 0;
    if (taken->duration > 0.0f) {
        next_ = {taken->to, 0.0};
        fadeElapsed_ = 0.0f;
        fadeDuration_ = taken->duration;
    } else {
        current_ = {taken->to, 0.0};
    }
    return true;
}

void Animator::Sample() {
    if (current_.state < 0) return;
    // The current state must be written first, at full weight, because the second Apply blends
    // from what the bones hold by then. At 0.1 s into a 0.4 s fade the target gets weight 0.25.
    bindings_[static_cast<std::size_t>(current_.state)].Apply(SampleTime(current_));
    if (next_.state >= 0)
        bindings_[static_cast<std::size_t>(next_.state)].Apply(SampleTime(next_), fadeElapsed_ / fadeDuration_);
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || current_.state < 0) return;
    const double step = static_cast<double>(deltaTime) * speed_;
    if (step == 0.0) {
        Sample();
        return;
    }
    const Run was = current_;
    const Run wasNext = next_;
    current_.time += step * StateAt(current_.state).speed;
    if (next_.state >= 0) {
        next_.time += step * StateAt(next_.state).speed;
        // The absolute step lets a fade finish under negative speed too; the states' own speeds do
        // not affect its length.
        fadeElapsed_ += static_cast<float>(std::fabs(step));
        if (fadeElapsed_ >= fadeDuration_) {
            current_ = next_;
            next_ = {};
        }
    } else {
        TakeTransition(Normalized(was), Normalized(current_));
    }
    Sample();

    // Taken after the step's own changes, so a later difference means a handler stepped in, for
    // example with Play. SetTrigger and SetBool do not raise it and let the remaining events run.
    const unsigned generation = ++generation_;
    const Ref<Animator> self(this);
    // The reference is tested first because a handler may destroy the animator, and then
    // generation_ must not be read.
    auto keepGoing = [&] { return self && generation_ == generation; };
    auto fire = [&](const Run& before, double speed) {
        const auto& clip = StateAt(before.state).clip;
        if (!clip || clip->events().empty()) return true;
        // Built from the run before the step, so a state left during this step still fires its
        // last stretch: time 1.0, step 0.1 and speed 2 cover 1.0 to 1.2.
        const double after = before.time + step * speed;
        // Looping clips count passes from the stored time; others see it clamped to the clip.
        bindings_[static_cast<std::size_t>(before.state)].FireEvents(before.time, after, false, keepGoing);
        return keepGoing();
    };
    if (!fire(was, StateAt(was.state).speed)) return;
    if (wasNext.state >= 0) fire(wasNext, StateAt(wasNext.state).speed);
}

void Animator::Rebind() {
    for (auto& b : bindings_) b.Rebind();
}

void Animator::OnEnable() { engine().Subsystem<AnimationSystem>().Add(*this); }

void Animator::OnDisable() {
    if (auto* system = engine().FindSubsystem<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
