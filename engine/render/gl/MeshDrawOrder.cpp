/*
 * Sorts a frame's meshes into lists of indices, leaving the draw records in place. One pass fills
 * the lists and notes the depths used to order the transparent one.
 */
#include "engine/render/gl/MeshDrawOrder.h"

#include <algorithm>

namespace engine {

MeshDrawOrder::Order MeshDrawOrder::Sort(const FrameDrawList& frame) {
    Order order;
    std::vector<float> depth(frame.meshes.size(), 0.0f);
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDraw& d = frame.meshes[i];
        if (!d.mesh) continue;
        if (d.transparent) {
            const Vector3 origin(d.model(0, 3), d.model(1, 3), d.model(2, 3));
            depth[i] = frame.camera.view.MultiplyPoint3x4(origin).z;
            order.transparent.push_back(i);
        } else {
            order.opaque.push_back(i);
        }
        if (d.outline) order.outlined.push_back(i);
    }
    // Depths 2, 9, 5 at indices 0, 1, 2 give 1, 2, 0; equal depths keep their listed order.
    std::stable_sort(order.transparent.begin(), order.transparent.end(),
                     [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
    return order;
}

}  // namespace engine
