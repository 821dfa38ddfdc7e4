/*
 * Advances a tween's playhead through its delay and loops, renders each position through the
 * subclass, and fires the callbacks. Advance drives top-level tweens by elapsed time and Seek
 * places nested ones at an absolute time; both work out a loop and a position, then hand them to
 * Goto, which starts the tween if needed, walks there with MoveTo and fires callbacks. Complete,
 * Restart and both kills raise epoch_, and the running pass compares it after calls that may run
 * user code, stopping once it has changed. After a kill, playback calls return early.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"

namespace engine {
namespace {

// The callback may replace itself (or its tween's other callbacks); keep the
// running function alive until it returns.
void Invoke(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> running = std::move(slot);
    // While the callback runs its slot is empty, so a nested Invoke of the same slot does nothing.
    // Afterwards the old function goes back unless the callback installed a new one.
    slot = nullptr;
    running();
    if (!slot) slot = std::move(running);
}

}  // namespace

// The comparison is written so that negative and NaN durations both become 0, which the playback
// code treats as a zero-length tween.
TweenState::TweenState(float duration, bool isSequence)
    : duration_(duration > 0.0f ? duration : 0.0f),
      ease_(isSequence ? Ease::Linear : Ease::OutQuad),
      isSequence_(isSequence) {}

void TweenState::SetEase(Ease ease, float overshoot, float period) {
    if (ease == Ease::Unset) ease = isSequence_ ? Ease::Linear : Ease::OutQuad;
    ease_ = ease;
    overshoot_ = overshoot;
    period_ = period;
    if (ease != Ease::Custom) customEase_ = nullptr;
}

void TweenState::SetCustomEase(std::function<float(float)> curve) {
    ease_ = Ease::Custom;
    customEase_ = std::move(curve);
}

void TweenState::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    loopType_ = type;
}

void TweenState::SetId(std::string id) {
    id_ = std::move(id);
    hasId_ = true;
}

void TweenState::SetTarget(const Object& target) {
    targetKey_ = &target;
    targetToken_ = target.lifeToken();
}

void TweenState::MarkNested() {
    nested_ = true;
    // A sequence needs a finite length for every part.
    if (loops_ < 0) loops_ = 1;
}

float TweenState::FullLength() const {
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return delay_ + duration_ * static_cast<float>(loops_);
}

float TweenState::ElapsedTime(bool includeLoops) const {
    // The delay is not counted. In the third loop of a 2 second tween, 0.5 seconds in, the result
    // is 0.5 without loops and 2 * 2 + 0.5 = 4.5 with them.
    if (!includeLoops) return loopPos_;
    return duration_ * static_cast<float>(loopIndex_) + loopPos_;
}

float TweenState::DurationTime(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

// A finished tween stays parked on its last loop, index loops_ - 1, so the index alone would
// report one loop too few.
int TweenState::completedLoops() const { return complete_ ? loops_ : loopIndex_; }

float TweenState::EasedProgress(int loopIndex, float position) const {
    // A zero-length tween counts as being at its end, which also avoids dividing by zero.
    float t = duration_ > 0.0f ? position / duration_ : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    // Mirroring comes before the ease, so an odd yoyo loop retraces the forward curve: a quarter
    // of the way into loop 1, t is 0.75, the same value as three quarters into loop 0.
    if (loopType_ == LoopType::Yoyo && (loopIndex % 2) == 1) t = 1.0f - t;
    if (ease_ == Ease::Linear) return t;
    if (ease_ == Ease::Custom && customEase_) return customEase_(t);
    return EaseValue(ease_, t, overshoot_, period_);
}

void TweenState::Advance(float dt) {
    if (killed_ || paused_ || complete_ || nested_) return;
    if (TargetDied()) {
        KillSilently();
        return;
    }
    if (dt < 0.0f) dt = 0.0f;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_ - TimeTolerance(delay_)) return;
        // Time left over from the delay is played at once. With a delay of 0.5, 0.4 already
        // elapsed and a dt of 0.3, the tween starts 0.2 seconds in. The max covers a delay
        // accepted slightly early by the tolerance.
        dt = std::max(0.0f, delayElapsed_ - delay_);
        delayElapsed_ = delay_;
    }

    int loop = loopIndex_;
    float pos = 0.0f;
    bool finishing = false;
    if (duration_ <= 0.0f) {
        // Zero length: every finite loop ends at once; infinite ones just hold the end.
        if (loops_ >= 0) {
            loop = loops_ - 1;
            finishing = true;
        }
    } else {
        pos = loopPos_ + dt;
        const float tol = TimeTolerance(duration_);
        if (pos >= duration_ - tol) {
            // One long frame can cross several loops: with duration 1, position 0.9 and a dt of
            // 1.3, pos is 2.2, so two loops are crossed and 0.2 remains. Within the tolerance of a
            // boundary the loop counts as crossed and pos is raised to 0.
            const float crossed = std::floor((pos + tol) / duration_);
            loop += static_cast<int>(crossed);
            pos = std::max(0.0f, pos - crossed * duration_);
        }
        if (loops_ >= 0 && loop >= loops_) {
            // The end is held as the last loop at its full duration, not as the start of a loop
            // that does not exist.
            loop = loops_ - 1;
            pos = duration_;
            finishing = true;
        }
    }

    const unsigned epoch = epoch_;
    Goto(loop, pos, finishing, true);
    // An unchanged epoch means no callback restarted, completed or killed the tween during this
    // pass, so the automatic kill still applies.
    if (epoch_ == epoch && !killed_ && complete_ && autoKill_) Kill(false);
}

void TweenState::Seek(float t, bool fire) {
    if (killed_ || TargetDied()) return;
    if (t < 0.0f) t = 0.0f;
    if (t < delay_ - TimeTolerance(delay_)) {
        delayElapsed_ = t;
        if (started_ && (loopIndex_ > 0 || loopPos_ > 0.0f || complete_)) {
            // Moved back before the start: show the start.
            complete_ = false;
            MoveTo(0, 0.0f, false);
        }
        return;
    }
    delayElapsed_ = delay_;
    const float active = std::max(0.0f, t - delay_);
    // An infinite count is taken as one loop here, which keeps the total length finite.
    const int loops = loops_ < 0 ? 1 : loops_;
    int loop = loops - 1;
    float pos = duration_;
    bool finishing = true;
    if (duration_ > 0.0f) {
        const float total = duration_ * static_cast<float>(loops);
        if (active < total - TimeTolerance(total)) {
            finishing = false;
            // With duration 2, three loops and 5 active seconds, this gives loop 2 at position 1.
            // The min keeps rounding in the division from producing an index past the last loop.
            loop = std::min(static_cast<int>(std::floor(active / duration_)), loops - 1);
            pos = std::clamp(active - duration_ * static_cast<float>(loop), 0.0f, duration_);
        }
    }
    if (complete_ && finishing) return;  // already at its end
    // The started_ test matters: a first seek to time 0 matches the initial playhead but must
    // still run Startup and render.
    if (started_ && !complete_ && loop == loopIndex_ && pos == loopPos_) return;
    Goto(loop, pos, finishing, fire);
}

void TweenState::Complete(bool withInnerCallbacks) {
    if (killed_ || nested_ || complete_ || loops_ < 0) return;
    // Raising the epoch first stops any pass that is already under way when a callback calls
    // Complete.
    const unsigned epoch = ++epoch_;
    delayElapsed_ = delay_;
    if (withInnerCallbacks) {
        Goto(loops_ - 1, duration_, true, true);
    } else {
        EnsureStarted(false);
        // Straight to the end state: nothing on the way fires.
        loopIndex_ = loops_ - 1;
        loopPos_ = duration_;
        Render(loopIndex_, loopPos_, false, false);
        if (epoch_ != epoch || killed_) return;
        complete_ = true;
        Invoke(onComplete_);
    }
    if (epoch_ == epoch && !killed_ && complete_ && autoKill_) Kill(false);
}

void TweenState::Kill(bool complete) {
    if (killed_) return;
    if (complete && !nested_) {
        // Complete does nothing for infinite loops or a tween already complete; the kill below
        // then still goes ahead.
        Complete(false);
        if (killed_) return;  // auto-kill already ended it
    }
    killed_ = true;
    ++epoch_;
    OnKilled();
    Invoke(onKill_);
}

void TweenState::KillSilently() {
    if (killed_) return;
    killed_ = true;
    ++epoch_;
    OnKilled();
}

void TweenState::Restart() {
    if (killed_ || nested_) return;
    ++epoch_;
    if (started_) {
        complete_ = false;
        // Renders the start values at once, without callbacks, even if a delay has to run again.
        // Start values are not read again, since started_ stays true.
        MoveTo(0, 0.0f, false);
    }
    loopIndex_ = 0;
    loopPos_ = 0.0f;
    delayElapsed_ = 0.0f;
    complete_ = false;
    paused_ = false;
}

void TweenState::EnsureStarted(bool fire) {
    if (!started_) {
        started_ = true;
        Startup();
    }
    // Kept apart from started_, so a tween first started silently can still fire onStart_ on a
    // later pass that fires callbacks.
    if (fire && !playedOnce_) {
        playedOnce_ = true;
        Invoke(onStart_);
    }
}

void TweenState::Goto(int loop, float pos, bool finishing, bool fire) {
    const unsigned epoch = epoch_;
    EnsureStarted(fire);
    if (epoch_ != epoch || killed_) return;
    const bool newlyFinished = finishing && !complete_;
    int ended = MoveTo(loop, pos, fire);
    if (epoch_ != epoch || killed_) return;
    // Set before the callbacks, so they already see the tween as complete.
    complete_ = finishing;
    // MoveTo counts only loops it leaves behind, and the last one is never left. Playing three
    // loops in one pass gives 2 from MoveTo plus 1 here, so onStepComplete_ fires three times.
    if (newlyFinished) ++ended;
    if (!fire) return;
    Invoke(onUpdate_);
    for (int i = 0; i < ended; ++i) {
        if (epoch_ != epoch || killed_) return;
        Invoke(onStepComplete_);
    }
    if (epoch_ != epoch || killed_) return;
    if (newlyFinished) Invoke(onComplete_);
}

int TweenState::MoveTo(int loop, float pos, bool fire) {
    const bool forward = loop > loopIndex_ || (loop == loopIndex_ && pos >= loopPos_);
    if (!forward) {
        // Moving backward jumps straight to the target: loops in between are not rendered and none
        // count as ended.
        loopIndex_ = loop;
        loopPos_ = pos;
        Render(loop, pos, false, fire);
        return 0;
    }
    const unsigned epoch = epoch_;
    int ended = 0;
    bool fresh = false;
    while (loopIndex_ < loop) {
        loopPos_ = duration_;
        // Each loop passed is shown at its end before the next begins. Going from loop 0 to loop 2
        // at 0.2 renders the ends of loops 0 and 1, then loop 2 at 0.2, and returns 2.
        Render(loopIndex_, duration_, fresh, fire);
        if (epoch_ != epoch || killed_) return ended;
        ++ended;
        ++loopIndex_;
        loopPos_ = 0.0f;
        fresh = true;
    }
    loopPos_ = pos;
    Render(loopIndex_, pos, fresh, fire);
    return ended;
}

}  // namespace engine
