#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class AnimationCurve;
class Object;
class TweenState;

// A handle to a tween (or a sequence, or a delayed call) run by the
// TweenManager. Cheap to copy; it does not keep the tween alive, and every
// call on a handle whose tween has finished, was killed or never existed is
// a harmless no-op (queries answer "not active").
//
// Settings are meant to be chained right after creation. Once a tween has
// been placed in a sequence, the sequence drives it: its own controls
// (Pause, Play, Restart, Complete, Kill) and timing settings (delay, loops)
// are ignored from then on.
class Tween {
public:
    Tween() = default;

    // Eases OutQuad unless told otherwise; Unset restores the default.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period);
    // The curve is copied and evaluated on the loop's normalised time.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // 0 means 1, -1 means forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    // The tween dies, without any callback, once `target` is destroyed, and
    // can be killed, completed, paused or played through its target.
    Tween& SetTarget(const Object& target);
    // true: follows real time and ignores the time scale.
    Tween& SetUpdate(bool unscaled);
    // The end value counts from the start value, read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // false keeps a completed tween around (for Restart) until killed.
    Tween& SetAutoKill(bool autoKill = true);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    // Back to the start (delay included) and playing.
    void Restart();
    // Jumps to the end and fires OnComplete; infinite loops cannot complete.
    // Callbacks inside a sequence fire only with `withInnerCallbacks`.
    void Complete(bool withInnerCallbacks = false);
    // Leaves values where they are (or completes first) and fires OnKill.
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, delay excluded; with loops, all loops so far.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity when looping forever).
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }

protected:
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
    // The live state, or null when the tween is gone.
    std::shared_ptr<TweenState> Live() const;
    // The live state if the handle may control it (top-level), else null.
    std::shared_ptr<TweenState> Controllable() const;

private:
    friend class TweenManager;
    friend class Sequence;

    std::weak_ptr<TweenState> state_;
};

}  // namespace engine
