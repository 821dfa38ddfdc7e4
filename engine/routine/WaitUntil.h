#pragma once

#include <functional>
#include <utility>

#include "engine/routine/Routine.h"
#include "engine/routine/WaitPredicate.h"

namespace engine {

// Resumes in the first frame where the predicate holds (checked after Update).
class WaitUntil : public YieldInstruction {
public:
    template <class F>
    requires WaitPredicate<F>
    explicit WaitUntil(F&& predicate)
        : YieldInstruction({WaitRequest::Kind::Until, 0.0f, std::function<bool()>(std::forward<F>(predicate))}) {}
    // A lambda that owns its captures, written in place: name it first (see WaitPredicate).
    template <class F>
    requires(!WaitPredicate<F>) explicit WaitUntil(F&& predicate) = delete;
};

}  // namespace engine
