#include "engine/render/gl/MeshDrawOrder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

float ViewDepth(const FrameDrawList& frame, const MeshDraw& d) {
    const Vector3 origin(d.model(0, 3), d.model(1, 3), d.model(2, 3));
    return frame.camera.view.MultiplyPoint3x4(origin).z;
}

}  // namespace

bool MeshDrawOrder::MayBeVisible(const Mesh& mesh, const Matrix4x4& model, const Matrix4x4& viewProjection) {
    // A sphere round the bounds against the six planes of the clip volume (each a sum or
    // difference of the matrix's last row and one other).
    const Bounds& b = mesh.bounds();
    const Vector3 centre = model.MultiplyPoint3x4(b.center());
    float scale = 0.0f;
    for (int c = 0; c < 3; ++c)
        scale = std::max(scale,
                         std::sqrt(model(0, c) * model(0, c) + model(1, c) * model(1, c) + model(2, c) * model(2, c)));
    const float radius = b.extents().magnitude() * scale;
    const Matrix4x4& m = viewProjection;
    for (int row = 0; row < 3; ++row) {
        for (float sign : {1.0f, -1.0f}) {
            const float a = m(3, 0) + sign * m(row, 0);
            const float bb = m(3, 1) + sign * m(row, 1);
            const float c = m(3, 2) + sign * m(row, 2);
            const float d = m(3, 3) + sign * m(row, 3);
            const float length = std::sqrt(a * a + bb * bb + c * c);
            if (length <= 0.0f) continue;
            if ((a * centre.x + bb * centre.y + c * centre.z + d) / length < -radius) return false;
        }
    }
    return true;
}

MeshDrawOrder::Order MeshDrawOrder::Sort(const FrameDrawList& frame) {
    Order order;
    const Matrix4x4 viewProjection = frame.camera.projection * frame.camera.view;
    std::vector<float> depth(frame.meshes.size(), 0.0f);
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDraw& d = frame.meshes[i];
        if (!d.mesh) continue;
        if (d.outline) order.outlined.push_back(i);
        if (frame.hasCamera && !d.outline && !MayBeVisible(*d.mesh, d.model, viewProjection)) {
            ++order.culled;
            continue;
        }
        depth[i] = ViewDepth(frame, d);
        (d.transparent ? order.transparent : order.opaque).push_back(i);
    }
    // By depth in steps of kDepthStep: meshes at about the same depth keep their list order,
    // so where two surfaces lie on each other (water in a well) the later one still wins as
    // the content was made to look.
    const auto step = [&](std::size_t i) { return std::floor(depth[i] / kDepthStep); };
    std::stable_sort(order.opaque.begin(), order.opaque.end(),
                     [&](std::size_t a, std::size_t b) { return step(a) < step(b); });
    std::stable_sort(order.transparent.begin(), order.transparent.end(),
                     [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
    return order;
}

}  // namespace engine
