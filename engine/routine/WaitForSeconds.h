#pragma once

#include "engine/routine/Routine.h"

namespace engine {

// Waits for game (scaled) time; one object can be awaited by many routines.
class WaitForSeconds : public YieldInstruction {
public:
    explicit WaitForSeconds(float seconds) : YieldInstruction({WaitRequest::Kind::Seconds, seconds, {}}) {}
    float seconds() const { return request().seconds; }
};

}  // namespace engine
