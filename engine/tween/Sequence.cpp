/*
 * Forwards building calls and settings from a light handle to the shared state behind it. Calls
 * that place something first go through Buildable, and those that take a tween also through
 * Takeable; if either gives null, the call changes nothing and reports nothing. Settings go
 * straight to Tween instead. Every public call returns the same handle, so a chain carries on even
 * after a refused part.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceState.h"

namespace engine {

std::shared_ptr<SequenceState> Sequence::Buildable() const {
    auto s = Live();
    // Has to come before the cast below, which is unchecked and valid only for a state that really
    // is a sequence.
    if (!s || !s->isSequence()) return nullptr;
    auto seq = std::static_pointer_cast<SequenceState>(std::move(s));
    return seq->CanBuild() ? seq : nullptr;
}

std::shared_ptr<TweenState> Sequence::Takeable(const SequenceState& seq, const Tween& part) const {
    auto p = part.Live();
    // The liveness test comes first because Accepts needs a state to look at. The returned pointer
    // also keeps that state alive until it is handed over.
    return p && seq.Accepts(*p) ? p : nullptr;
}

// The sequence is checked before the part, as Takeable needs it to judge the tween. A refused
// tween is simply left out, and the next Append in the chain still gets its turn.
Sequence& Sequence::Append(const Tween& tween) {
    if (auto seq = Buildable())
        if (auto p = Takeable(*seq, tween)) seq->Append(std::move(p));
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto seq = Buildable())
        if (auto p = Takeable(*seq, tween)) seq->Prepend(std::move(p));
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto seq = Buildable())
        if (auto p = Takeable(*seq, tween)) seq->Join(std::move(p));
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto seq = Buildable())
        if (auto p = Takeable(*seq, tween)) seq->Insert(atSeconds, std::move(p));
    return *this;
}

// An interval has no tween behind it, so only the sequence itself is checked.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto seq = Buildable()) seq->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto seq = Buildable()) seq->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto seq = Buildable()) seq->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto seq = Buildable()) seq->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

// Hides the Tween method to return Sequence&, so that Append can follow a setting in one chain.
// The Tween:: prefix is essential here and in the wrappers below: without it the call would find
// this method again and recurse.
Sequence& Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
}

Sequence& Sequence::SetEase(Ease ease, float overshoot) {
    Tween::SetEase(ease, overshoot);
    return *this;
}

Sequence& Sequence::SetEase(Ease ease, float overshoot, float period) {
    Tween::SetEase(ease, overshoot, period);
    return *this;
}

Sequence& Sequence::SetEase(const AnimationCurve& curve) {
    Tween::SetEase(curve);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetId(std::string id) {
    Tween::SetId(std::move(id));
    return *this;
}

Sequence& Sequence::SetTarget(const Object& target) {
    Tween::SetTarget(target);
    return *this;
}

Sequence& Sequence::SetUpdate(bool unscaled) {
    Tween::SetUpdate(unscaled);
    return *this;
}

Sequence& Sequence::SetAutoKill(bool autoKill) {
    Tween::SetAutoKill(autoKill);
    return *this;
}

// The hooks take fn by value and move it on, which spares a second copy of whatever the callback
// captured.
Sequence& Sequence::OnStart(std::function<void()> fn) {
    Tween::OnStart(std::move(fn));
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> fn) {
    Tween::OnUpdate(std::move(fn));
    return *this;
}

Sequence& Sequence::OnStepComplete(std::function<void()> fn) {
    Tween::OnStepComplete(std::move(fn));
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
    Tween::OnComplete(std::move(fn));
    return *this;
}

Sequence& Sequence::OnKill(std::function<void()> fn) {
    Tween::OnKill(std::move(fn));
    return *this;
}

}  // namespace engine
