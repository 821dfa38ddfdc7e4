/*
 * Plays tweens and callbacks along one timeline, keeping the parts sorted by start time. The
 * building methods mark an added tween as nested, read its full length and pass it to Place, which
 * also stretches the total duration; they are meant to run before playback. During playback Render
 * turns a loop position into a time on that timeline, and MoveHead walks the parts the playhead
 * has reached, seeking tweens and firing callbacks.
 */
#include "engine/tween/SequenceState.h"

#include <algorithm>
#include <limits>

namespace engine {

bool SequenceState::Accepts(const TweenState& part) const {
    return &part != this && !part.nested() && !part.started() && !part.killed();
}

void SequenceState::Place(Part part) {
    duration_ = std::max(duration_, part.start + part.length);
    // upper_bound lands behind parts with an equal start: among starts 0, 1, 1, 2, a new part at 1
    // goes in just before the 2.
    auto at = std::upper_bound(parts_.begin(), parts_.end(), part.start,
                               [](float start, const Part& p) { return start < p.start; });
    parts_.insert(at, std::move(part));
}

void SequenceState::ShiftAll(float seconds) {
    for (Part& p : parts_) p.start += seconds;
    lastAppendAt_ += seconds;
    duration_ += seconds;
}

void SequenceState::Append(std::shared_ptr<TweenState> part) {
    part->MarkNested();
    // Taken before Place grows duration_, so a later Join starts together with this part and not
    // at its end.
    lastAppendAt_ = duration_;
    const float length = part->FullLength();
    Place({duration_, length, std::move(part), nullptr});
}

void SequenceState::Prepend(std::shared_ptr<TweenState> part) {
    part->MarkNested();
    const float length = part->FullLength();
    // Shift first; if it were placed earlier, the new part would be moved along with the others.
    ShiftAll(length);
    Place({0.0f, length, std::move(part), nullptr});
}

void SequenceState::Join(std::shared_ptr<TweenState> part) { Insert(lastAppendAt_, std::move(part)); }

void SequenceState::Insert(float at, std::shared_ptr<TweenState> part) {
    part->MarkNested();
    const float length = part->FullLength();
    Place({std::max(0.0f, at), length, std::move(part), nullptr});
}

void SequenceState::AppendInterval(float seconds) {
    if (seconds > 0.0f) duration_ += seconds;
}

void SequenceState::PrependInterval(float seconds) {
    if (seconds > 0.0f) ShiftAll(seconds);
}

void SequenceState::AppendCallback(std::function<void()> callback) {
    Place({duration_, 0.0f, nullptr, std::move(callback)});
}

void SequenceState::InsertCallback(float at, std::function<void()> callback) {
    Place({std::max(0.0f, at), 0.0f, nullptr, std::move(callback)});
}

void SequenceState::OnKilled() {
    for (Part& p : parts_)
        if (p.tween) p.tween->KillSilently();
}

void SequenceState::Render(int loopIndex, float position, bool newLoop, bool fire) {
    if (newLoop && loopType_ != LoopType::Yoyo) {
        // A fresh pass: put every part back to its start first, quietly.
        const unsigned epoch = epoch_;
        MoveHead(0.0f, false);
        if (epoch_ != epoch || killed()) return;
        // Needed when the head already stood at 0: MoveHead then takes its forward branch, which
        // leaves this flag alone on a quiet move.
        includeStart_ = true;
    }
    MoveHead(EasedProgress(loopIndex, position) * duration_, fire);
}

void SequenceState::MoveHead(float to, bool fire) {
    const float from = head_;
    const float tol = TimeTolerance(duration_);
    const unsigned epoch = epoch_;
    head_ = to;
    if (to >= from) {
        // Callbacks fire in (from, to]; at the very start of a fresh pass also at `from`.
        const float low = includeStart_ ? -std::numeric_limits<float>::infinity() : from + tol;
        if (fire) includeStart_ = false;
        for (Part& p : parts_) {
            // Parts are sorted, so the first one still ahead ends the walk.
            if (p.start > to + tol) break;
            if (p.callback) {
                if (fire && p.start > low) p.callback();
            } else {
                p.tween->Seek(to - p.start, fire);
            }
            // The part just run may have killed the sequence or changed epoch_; the rest of this
            // move is then out of date.
            if (epoch_ != epoch || killed()) return;
        }
    } else {
        // Backwards callbacks fire in [to, from).
        for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
            Part& p = *it;
            if (p.start > from + tol) continue;  // never reached
            if (p.callback) {
                // Going from 3 back to 1, a callback at 1 fires and one at 3 does not.
                if (fire && p.start < from - tol && p.start >= to - tol) p.callback();
            } else {
                p.tween->Seek(to - p.start, fire);
            }
            if (epoch_ != epoch || killed()) return;
        }
        // Back at the start without firing the callbacks there: the next pass fires them.
        if (to <= tol) includeStart_ = !fire;
    }
}

}  // namespace engine
