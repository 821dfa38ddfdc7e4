#pragma once

#include <functional>

#include "engine/routine/Routine.h"

namespace engine {

// Resumes in the first frame where the predicate no longer holds.
// With g++ 12, keep the instruction in a named local: a lambda written inside the
// co_await expression itself is destroyed twice.
class WaitWhile : public YieldInstruction {
public:
    explicit WaitWhile(std::function<bool()> predicate)
        : YieldInstruction({WaitRequest::Kind::While, 0.0f, std::move(predicate)}) {}
};

}  // namespace engine
