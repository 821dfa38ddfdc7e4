#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/NameHash.h"
#include "engine/core/Component.h"

namespace engine {

// Runs an AnimatorController on the bones below its object. The animation system advances it
// once a frame (after Update, routines and tweens, before LateUpdate). Each step moves the state
// time by the scaled frame time times `speed` times the state's speed, then takes at most one
// transition (from-any-state ones first, then the current state's, each in the order added),
// then writes the pose, then fires the events crossed (as ClipPlayer does, for the state faded
// from as well as the one faded to).
//
// Speed 0 freezes it: the time stays, no transition is taken (triggers wait) and the pose is held.
// While a crossfade runs no other transition is taken. A disabled animator, or one that the
// animation system pauses, leaves the bones alone and keeps its state; the state machine also
// survives disabling and enabling.
class Animator : public Component {
public:
    static constexpr int StringToHash(std::string_view name) { return NameHash::Of(name); }

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Starts in the default state at time 0 with every parameter at its default.
    void set_controller(std::shared_ptr<const AnimatorController> controller);

    // Unknown names or a parameter of the other type: a warning in the log, no change.
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    // For a trigger: whether it is set and not yet consumed. Unknown: false.
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;

    float speed() const { return speed_; }
    void set_speed(float speed) { speed_ = speed; }

    // Jumps to a state now (ending any crossfade) at a normalized time; the pose follows on the
    // next step. Unknown states: a warning, no change.
    void Play(const std::string& state, float normalizedTime = 0.0f) { Play(StringToHash(state), normalizedTime); }
    void Play(int stateHash, float normalizedTime = 0.0f);
    // Fades from the current state into `state` over `seconds`.
    void CrossFade(const std::string& state, float seconds);

    // Empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& state) const { return currentStateName() == state; }
    // State time over its clip's length: 2.25 is a quarter into the third loop. A state without
    // a clip, or with a clip of length 0, reads 1.
    float normalizedTime() const;
    bool isInTransition() const { return next_.state >= 0; }
    // The state being faded to; empty when no crossfade runs.
    const std::string& nextStateName() const;

    // One step of `deltaTime` seconds; the animation system calls it every frame.
    void Advance(float deltaTime);
    // Resolves the clips' bone paths again (after the bone tree changed).
    void Rebind();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Run {
        int state = -1;
        double time = 0.0;  // clip seconds since the state was entered, loops not wrapped
    };

    int FindParameter(int hash, AnimatorController::ParameterType type, const char* what) const;
    const AnimatorController::State& StateAt(int index) const;
    double Normalized(const Run& run) const;
    bool Loops(int state) const;
    float SampleTime(const Run& run) const;
    bool ConditionsHold(const AnimatorController::Link& link, double fromNorm, double toNorm) const;
    // Takes the first transition that holds; true when one was taken.
    bool TakeTransition(double fromNorm, double toNorm);
    void Sample();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ClipBinding> bindings_;  // one per state
    std::vector<char> values_;           // one per parameter
    float speed_ = 1.0f;
    Run current_;
    Run next_;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    // Grows on every change an event handler might make, so that such a change stops the step
    // that fired the event.
    unsigned generation_ = 0;
};

}  // namespace engine
