#pragma once

#include <string>

namespace engine {

// A point of a clip that calls the method of that name on every component of the animated object.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

}  // namespace engine
