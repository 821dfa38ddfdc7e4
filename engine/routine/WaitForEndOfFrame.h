#pragma once

#include "engine/routine/Routine.h"

namespace engine {

// Resumes at the end of this frame, after LateUpdate.
class WaitForEndOfFrame : public YieldInstruction {
public:
    WaitForEndOfFrame() : YieldInstruction({WaitRequest::Kind::EndOfFrame, 0.0f, {}}) {}
};

}  // namespace engine
