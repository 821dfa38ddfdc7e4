/*
 * Owns the tween states of one engine and advances them each frame. Factory methods build a state,
 * store it in tweens_ and give back a handle that holds it only weakly. Update advances the live
 * top-level states, then sweeps out those that were killed or taken over by a sequence. The bulk
 * operations share ForEach, and the IsTweening queries share Any; both skip killed and nested
 * states, which can stay in the list until the next sweep.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Object.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/SequenceState.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Room for 256 tweens up front, so the list does not reallocate until it grows past that.
TweenManager::TweenManager(Engine& engine) : engine_(engine) { tweens_.reserve(256); }

// Callbacks are dropped unrun: the engine is going away.
TweenManager::~TweenManager() = default;

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens made by callbacks land past `n` and wait for the next frame. The
    // vector may grow meanwhile, but each state stays put on the heap.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Nothing may be erased from tweens_ while this loop runs: `n`, the index and this
        // reference all depend on it. That is why removal waits for the sweep below.
        TweenState& s = *tweens_[i];
        // Tested at each step and not once up front, because a callback run earlier in this loop
        // may have killed this tween or placed it in a sequence.
        if (s.killed() || s.nested()) continue;
        s.Advance(s.unscaled() ? unscaledDeltaTime : deltaTime);
    }
    // Dropping a nested state does not end it, as its sequence holds its own shared_ptr. For a
    // killed state this may be the last owner, after which its handles expire.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->killed() || s->nested(); });
}

Tween TweenManager::Adopt(std::shared_ptr<TweenState> state) {
    // The handle is made first, because the next line moves `state` away.
    Tween handle{std::weak_ptr<TweenState>(state)};
    tweens_.push_back(std::move(state));
    return handle;
}

// The Make overloads differ only in value type; To picks one through the std::function types it
// builds from the getter's result.
Tween TweenManager::Make(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Adopt(std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::Make(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
    return Adopt(std::make_shared<ValueTween<int>>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::Make(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                         float duration) {
    return Adopt(std::make_shared<ValueTween<Vector2>>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::Make(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                         float duration) {
    return Adopt(std::make_shared<ValueTween<Vector3>>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::Make(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Adopt(std::make_shared<ValueTween<Color>>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                               const Vector3& endEuler, float duration, RotateMode mode) {
    return Adopt(std::make_shared<RotationTween>(std::move(getter), std::move(setter), endEuler, duration, mode));
}

Tween TweenManager::ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                               const Quaternion& end, float duration) {
    return Adopt(std::make_shared<RotationTween>(std::move(getter), std::move(setter), end, duration));
}

Sequence TweenManager::NewSequence() {
    auto state = std::make_shared<SequenceState>();
    Sequence handle{std::weak_ptr<TweenState>(state)};
    // Stored here directly because Adopt would return a plain Tween and the caller needs a
    // Sequence handle to add parts.
    tweens_.push_back(std::move(state));
    return handle;
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> action, bool unscaled) {
    // The action is a point inside a sequence, so completing or killing the
    // call from outside never runs it.
    auto state = std::make_shared<SequenceState>();
    // The interval has to come first, since a callback is placed at the current end. With seconds
    // = 2 the length becomes 2 and the action sits at 2. Zero or negative seconds add nothing, so
    // the action sits at 0 and runs on the first pass that fires callbacks.
    state->AppendInterval(seconds);
    state->AppendCallback(std::move(action));
    state->SetUnscaled(unscaled);
    return Adopt(std::move(state));
}

template <class Match, class Fn>
int TweenManager::ForEach(Match match, Fn fn) {
    // Callbacks may add tweens (and grow the vector): walk by index over the
    // tweens that existed when the call began, holding each one.
    int count = 0;
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy of the shared_ptr, not a reference into the vector: `fn` may run callbacks that
        // add tweens and reallocate the storage.
        std::shared_ptr<TweenState> s = tweens_[i];
        // Checked just before `fn`, so a tween killed by an earlier one's callback is neither
        // handled nor counted.
        if (s->killed() || s->nested() || !match(*s)) continue;
        fn(*s);
        ++count;
    }
    return count;
}

template <class Match>
bool TweenManager::Any(Match match) const {
    // Completed tweens kept by SetAutoKill(false) are still in the list but do not count as
    // running.
    for (const auto& s : tweens_)
        if (!s->killed() && !s->nested() && !s->complete() && match(*s)) return true;
    return false;
}

int TweenManager::Kill(const std::string& id, bool complete) {
    return ForEach([&](const TweenState& s) { return s.HasId(id); }, [&](TweenState& s) { s.Kill(complete); });
}

int TweenManager::Kill(const Object& target, bool complete) {
    // Targets are compared by address, so the object is only an identity here and its contents are
    // not read.
    const void* key = &target;
    return ForEach([&](const TweenState& s) { return s.HasTarget(key); }, [&](TweenState& s) { s.Kill(complete); });
}

// Tweens created by callbacks during the kill survive it, because ForEach stops at the count taken
// when it began.
int TweenManager::KillAll(bool complete) {
    return ForEach([](const TweenState&) { return true; }, [&](TweenState& s) { s.Kill(complete); });
}

int TweenManager::Complete(const std::string& id, bool withInnerCallbacks) {
    // A negative loop count means endless looping, which has no end to jump to. Such tweens and
    // those already complete are left out of the returned count.
    return ForEach([&](const TweenState& s) { return s.HasId(id) && !s.complete() && s.loops() >= 0; },
                   [&](TweenState& s) { s.Complete(withInnerCallbacks); });
}

int TweenManager::Complete(const Object& target, bool withInnerCallbacks) {
    const void* key = &target;
    return ForEach([&](const TweenState& s) { return s.HasTarget(key) && !s.complete() && s.loops() >= 0; },
                   [&](TweenState& s) { s.Complete(withInnerCallbacks); });
}

int TweenManager::Pause(const std::string& id) {
    // Only tweens that actually change are matched, so a second Pause with the same id returns 0.
    // Play mirrors this.
    return ForEach([&](const TweenState& s) { return s.HasId(id) && !s.paused(); },
                   [](TweenState& s) { s.SetPaused(true); });
}

int TweenManager::Pause(const Object& target) {
    const void* key = &target;
    return ForEach([&](const TweenState& s) { return s.HasTarget(key) && !s.paused(); },
                   [](TweenState& s) { s.SetPaused(true); });
}

int TweenManager::Play(const std::string& id) {
    return ForEach([&](const TweenState& s) { return s.HasId(id) && s.paused(); },
                   [](TweenState& s) { s.SetPaused(false); });
}

int TweenManager::Play(const Object& target) {
    const void* key = &target;
    return ForEach([&](const TweenState& s) { return s.HasTarget(key) && s.paused(); },
                   [](TweenState& s) { s.SetPaused(false); });
}

bool TweenManager::IsTweening(const std::string& id) const {
    return Any([&](const TweenState& s) { return s.HasId(id); });
}

bool TweenManager::IsTweening(const Object& target) const {
    const void* key = &target;
    return Any([&](const TweenState& s) { return s.HasTarget(key); });
}

// Counts paused and completed tweens too, as long as they are not killed or nested, so it can be
// above zero when IsTweening finds nothing. States awaiting the sweep are left out, which is why
// tweens_.size() would not do.
int TweenManager::ActiveCount() const {
    int count = 0;
    for (const auto& s : tweens_)
        if (!s->killed() && !s->nested()) ++count;
    return count;
}

}  // namespace engine
