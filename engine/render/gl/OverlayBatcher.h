#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/render/FrameDrawList.h"

namespace engine {

// A vertex of the overlay: target pixels (origin bottom-left), texture coordinate, colour.
struct OverlayVertex {
    float x, y;
    float u, v;
    float r, g, b, a;
};

// A run of overlay triangles that share a texture and a clip rectangle.
struct OverlayBatch {
    std::size_t quad = 0;  // the first quad of the run (its texture and clip apply)
    bool clip = false;
    int scissor[4] = {0, 0, 0, 0};  // x, y, width, height in target pixels
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
};

// Turns the overlay quads into triangles, in order, merging neighbours that can be
// drawn together. Invisible quads (alpha 0, no area, outside the target or clipped to
// nothing) are left out.
class OverlayBatcher {
public:
    static void Build(const std::vector<QuadDraw>& quads, std::vector<OverlayVertex>& vertices,
                      std::vector<OverlayBatch>& batches, int targetWidth = std::numeric_limits<int>::max(),
                      int targetHeight = std::numeric_limits<int>::max());
};

}  // namespace engine
