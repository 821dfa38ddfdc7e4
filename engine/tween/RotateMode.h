#pragma once

namespace engine {

// How an Euler-angle rotation tween gets to its end angles.
enum class RotateMode {
    Fast,           // each axis the short way round (never more than 180 degrees)
    FastBeyond360,  // straight from the current angles to the given ones, whole turns included
};

}  // namespace engine
