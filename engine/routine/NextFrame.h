#pragma once

#include "engine/routine/Routine.h"

namespace engine {

// Resumes in the next frame, after Update.
class NextFrame : public YieldInstruction {
public:
    NextFrame() : YieldInstruction({WaitRequest::Kind::NextFrame, 0.0f, {}}) {}
};

}  // namespace engine
