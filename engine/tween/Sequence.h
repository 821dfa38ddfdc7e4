#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceState;

// A handle to a sequence: a timeline of tweens, intervals and callbacks that
// plays as one tween. Parts are placed while building, before the sequence
// first updates; a placed tween belongs to the sequence (it no longer runs by
// itself). A tween that has started, is already in a sequence or was killed
// is refused (it goes on as it was), and so is any part added after the
// sequence started or was itself placed in a sequence.
//
// Placement: Append puts a part at the current end; Join puts it at the
// start of the last appended part; Insert at a given time (the sequence grows
// to fit); Prepend pushes everything back. Callbacks are points in time that
// fire when the playhead passes them, but not when the sequence is completed
// or killed from outside (unless Complete asks for them).
//
// The sequence's own time runs linear unless eased; every part keeps its own
// ease, delay and loops. Incremental loops play as Restart.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The settings of Tween, returning the sequence for further building.
    Sequence& SetEase(Ease ease);
    Sequence& SetEase(Ease ease, float overshoot);
    Sequence& SetEase(Ease ease, float overshoot, float period);
    Sequence& SetEase(const AnimationCurve& curve);
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetId(std::string id);
    Sequence& SetTarget(const Object& target);
    Sequence& SetUpdate(bool unscaled);
    Sequence& SetAutoKill(bool autoKill = true);
    Sequence& OnStart(std::function<void()> fn);
    Sequence& OnUpdate(std::function<void()> fn);
    Sequence& OnStepComplete(std::function<void()> fn);
    Sequence& OnComplete(std::function<void()> fn);
    Sequence& OnKill(std::function<void()> fn);

private:
    friend class TweenManager;

    explicit Sequence(std::weak_ptr<TweenState> state) : Tween(std::move(state)) {}
    // The sequence, if it can still take parts.
    std::shared_ptr<SequenceState> Buildable() const;
    // The part's state, if the sequence may take it.
    std::shared_ptr<TweenState> Takeable(const SequenceState& seq, const Tween& part) const;
};

}  // namespace engine
