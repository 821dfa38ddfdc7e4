#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/FrameDrawList.h"

namespace engine {

// In which order a frame's meshes are drawn, and which are left out. With a camera, a mesh
// whose bounds lie wholly outside the view is not drawn at all (outlined ones are kept: their
// hull reaches past the bounds). Opaque meshes go from the nearest to the farthest (in steps
// of depth), so the depth test rejects hidden pixels before they are shaded; the transparent ones from the
// farthest to the nearest (by the depth of their origin in front of the camera), so blending
// stacks correctly.
class MeshDrawOrder {
public:
    struct Order {
        std::vector<std::size_t> opaque;
        std::vector<std::size_t> transparent;
        std::vector<std::size_t> outlined;  // of either kind, as listed
        std::size_t culled = 0;             // meshes left out as outside the view
    };

    // World units of view depth inside which opaque meshes keep their list order.
    static constexpr float kDepthStep = 2.0f;

    static Order Sort(const FrameDrawList& frame);
    // Whether a mesh's bounds under `model` may show through `viewProjection` (a GL clip
    // space); false only when they are wholly outside one side of the view.
    static bool MayBeVisible(const Mesh& mesh, const Matrix4x4& model, const Matrix4x4& viewProjection);
};

}  // namespace engine
