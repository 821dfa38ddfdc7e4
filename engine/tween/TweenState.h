#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;

// The timeline of one tween or sequence: delay, loops, ease, callbacks and
// the play state. Owned by the TweenManager (or by the sequence it was placed
// in); handles only watch it. Internal to the tween module: use Tween.
class TweenState {
public:
    virtual ~TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // Top-level tweens: advance by `dt` seconds of the tween's own clock.
    void Advance(float dt);
    // Nested tweens: place the playhead `t` seconds from the start (delay
    // included), in either direction, as the owning sequence moves.
    void Seek(float t, bool fireCallbacks);
    // Jumps to the end. Infinite loops cannot complete. Inner sequence
    // callbacks (and nested tweens' callbacks) fire only if asked.
    void Complete(bool withInnerCallbacks);
    // OnKill fires; with `complete` the tween completes first.
    void Kill(bool complete);
    // No callbacks at all (the target is gone, or the manager shuts down).
    void KillSilently();
    void Restart();

    // Delay plus every loop; infinity for infinite loops.
    float FullLength() const;
    float ElapsedTime(bool includeLoops) const;
    float DurationTime(bool includeLoops) const;

    bool killed() const { return killed_; }
    bool nested() const { return nested_; }
    bool complete() const { return complete_; }
    bool paused() const { return paused_; }
    bool started() const { return started_; }
    bool unscaled() const { return unscaled_; }
    bool isSequence() const { return isSequence_; }
    int loops() const { return loops_; }
    int completedLoops() const;
    float delay() const { return delay_; }
    const std::string& id() const { return id_; }
    bool HasId(const std::string& id) const { return hasId_ && id_ == id; }
    // Only while the target lives: a dead target's address may be reused.
    bool HasTarget(const void* key) const { return targetKey_ == key && !targetToken_.expired(); }
    bool TargetDied() const { return targetKey_ && targetToken_.expired(); }

    // Settings (the Tween handle validates and forwards).
    void SetEase(Ease ease, float overshoot, float period);
    void SetCustomEase(std::function<float(float)> curve);
    void SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
    void SetLoops(int loops, LoopType type);
    void SetId(std::string id);
    void SetTarget(const Object& target);
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetRelative(bool relative) { relative_ = relative; }
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void SetPaused(bool paused) { paused_ = paused; }
    void OnStart(std::function<void()> fn) { onStart_ = std::move(fn); }
    void OnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); }
    void OnStepComplete(std::function<void()> fn) { onStepComplete_ = std::move(fn); }
    void OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
    void OnKill(std::function<void()> fn) { onKill_ = std::move(fn); }

    // A sequence took it over: it is driven only through the sequence now.
    void MarkNested();

protected:
    TweenState(float duration, bool isSequence);

    // Reads start values; runs once, when the tween actually starts.
    virtual void Startup() = 0;
    // Shows loop `loopIndex` at `position` seconds into it. `newLoop`: this
    // loop just began after the previous one ended (moving forward).
    virtual void Render(int loopIndex, float position, bool newLoop, bool fire) = 0;
    // Propagates a kill to owned tweens.
    virtual void OnKilled() {}

    // Ease applied to the loop position, yoyo loops mirrored in time.
    float EasedProgress(int loopIndex, float position) const;

    float duration_;
    int loops_ = 1;  // -1: forever
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    // Bumped by every control that moves the playhead or ends the tween, so a
    // callback that restarts, completes or kills its own tween stops the pass
    // that called it.
    unsigned epoch_ = 0;

private:
    // Moves to (loop, position) and fires the per-pass callbacks.
    void Goto(int loop, float position, bool finishing, bool fire);
    // Walks the loops between the current playhead and the target; returns
    // how many loops ended on the way.
    int MoveTo(int loop, float position, bool fire);
    void EnsureStarted(bool fire);
    void FireCompleteAndAutoKill(unsigned epoch);

    Ease ease_;
    float overshoot_ = kDefaultOvershoot;
    float period_ = 0.0f;
    std::function<float(float)> customEase_;
    float delay_ = 0.0f;
    std::string id_;
    bool hasId_ = false;
    // Identity of the target for matching only; never dereferenced.
    const void* targetKey_ = nullptr;
    std::weak_ptr<const void> targetToken_;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool isSequence_;

    float delayElapsed_ = 0.0f;
    int loopIndex_ = 0;
    float loopPos_ = 0.0f;
    bool started_ = false;
    bool playedOnce_ = false;
    bool complete_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool nested_ = false;

    std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

// Time comparisons forgive float noise of summed frame times.
inline float TimeTolerance(float scale) { return 1e-5f * (scale > 1.0f ? scale : 1.0f); }

}  // namespace engine
