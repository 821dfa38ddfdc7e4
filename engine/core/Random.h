#pragma once

#include <cstdint>
#include <random>

#include "engine/math/Vector3.h"

namespace engine {

// The one seedable generator of an engine. Integer ranges exclude the upper
// bound; float ranges include both ends.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : gen_(seed) {}

    void InitState(std::uint32_t seed) { gen_.seed(seed); }

    // [min, max); min >= max gives min.
    int Range(int min, int max);
    // [min, max], both ends reachable.
    float Range(float min, float max);
    // [0, 1], both ends reachable.
    float value();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();

    std::mt19937& generator() { return gen_; }

private:
    std::mt19937 gen_;
};

}  // namespace engine
