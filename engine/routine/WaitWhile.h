#pragma once

#include <functional>
#include <utility>

#include "engine/routine/Routine.h"
#include "engine/routine/WaitPredicate.h"

namespace engine {

// Resumes in the first frame where the predicate no longer holds.
class WaitWhile : public YieldInstruction {
public:
    template <class F>
    requires WaitPredicate<F>
    explicit WaitWhile(F&& predicate)
        : YieldInstruction({WaitRequest::Kind::While, 0.0f, std::function<bool()>(std::forward<F>(predicate))}) {}
    // A lambda that owns its captures, written in place: name it first (see WaitPredicate).
    template <class F>
    requires(!WaitPredicate<F>) explicit WaitWhile(F&& predicate) = delete;
};

}  // namespace engine
