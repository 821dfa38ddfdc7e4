#pragma once

#include "engine/routine/Routine.h"

namespace engine {

// Waits for real time, ignoring the time scale.
class WaitForSecondsRealtime : public YieldInstruction {
public:
    explicit WaitForSecondsRealtime(float seconds) : YieldInstruction({WaitRequest::Kind::RealSeconds, seconds, {}}) {}
};

}  // namespace engine
