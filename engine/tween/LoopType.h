#pragma once

namespace engine {

// How a looping tween starts its next loop.
enum class LoopType {
    Restart,      // from the start again
    Yoyo,         // backwards: every other loop plays the same ease mirrored in time
    Incremental,  // from where the last loop ended, by the same change (sequences: as Restart)
};

}  // namespace engine
