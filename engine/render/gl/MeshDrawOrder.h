#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/FrameDrawList.h"

namespace engine {

// In which order a frame's meshes are drawn: opaque ones as listed, then the
// transparent ones from the farthest to the nearest (by the depth of their origin
// in front of the camera), so blending stacks correctly.
class MeshDrawOrder {
public:
    struct Order {
        std::vector<std::size_t> opaque;
        std::vector<std::size_t> transparent;
        std::vector<std::size_t> outlined;  // of either kind, as listed
    };

    static Order Sort(const FrameDrawList& frame);
};

}  // namespace engine
