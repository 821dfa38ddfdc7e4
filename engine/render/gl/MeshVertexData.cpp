/*
 * Turns a mesh into one interleaved float array and a list of triangle indices. Shading normals
 * come from the mesh or are worked out from its triangles, and a second, outline normal is then
 * merged from them across vertices that share a place. Vertices keep their order and number, so
 * the mesh's own indices stay valid in the output.
 */
#include "engine/render/gl/MeshVertexData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

using PositionKey = std::tuple<long, long, long>;

// Vertices a hair apart (a sphere's seam) count as one place.
PositionKey KeyOf(const Vector3& p) {
    // Cells are 0.0001 units wide: x = 0.12341 and 0.12344 both round to 1234, while 0.12346 falls
    // into 1235.
    constexpr float kGrid = 1e4f;
    return {std::lround(p.x * kGrid), std::lround(p.y * kGrid), std::lround(p.z * kGrid)};
}

}  // namespace

void MeshVertexData::Build(const Mesh& mesh, std::vector<float>& vertices, std::vector<unsigned>& indices) {
    const auto& pos = mesh.vertices();
    const auto& tris = mesh.triangles();
    const std::size_t n = pos.size();

    std::vector<Vector3> normals;
    if (mesh.hasNormals()) {
        normals = mesh.normals();
    } else {
        normals.assign(n, Vector3::zero());
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            const auto a = static_cast<std::size_t>(tris[t]), b = static_cast<std::size_t>(tris[t + 1]),
                       c = static_cast<std::size_t>(tris[t + 2]);
            // A negative index has become a huge unsigned value by the cast, so this one test
            // catches it too.
            if (a >= n || b >= n || c >= n) continue;
            // Unnormalised: longer for larger triangles, which is the weighting we want.
            const Vector3 face = Vector3::Cross(pos[b] - pos[a], pos[c] - pos[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
        for (auto& v : normals) v = v.normalized();
    }

    // Vertices split for hard edges share one outline direction, so a hull pushed along it does
    // not tear open. At a cube corner (1,0,0), (0,1,0) and (0,0,1) add up to (1,1,1), or about
    // 0.577 on each axis.
    std::map<PositionKey, Vector3> sums;
    for (std::size_t i = 0; i < n; ++i) sums[KeyOf(pos[i])] += normals[i].normalized();

    const bool hasUv = mesh.hasUv();
    vertices.resize(n * kFloatsPerVertex);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &vertices[i * kFloatsPerVertex];
        const Vector3 outline = sums[KeyOf(pos[i])].normalized();
        const Vector2 uv = hasUv ? mesh.uv()[i] : Vector2::zero();
        const float record[kFloatsPerVertex] = {pos[i].x, pos[i].y, pos[i].z,  normals[i].x, normals[i].y, normals[i].z,
                                                uv.x,     uv.y,     outline.x, outline.y,    outline.z};
        std::copy(record, record + kFloatsPerVertex, v);
    }

    indices.clear();
    indices.reserve(tris.size());
    // An incomplete last triangle is dropped: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const int a = tris[t], b = tris[t + 1], c = tris[t + 2];
        if (a < 0 || b < 0 || c < 0 || static_cast<std::size_t>(a) >= n || static_cast<std::size_t>(b) >= n ||
            static_cast<std::size_t>(c) >= n)
            continue;
        indices.insert(indices.end(), {static_cast<unsigned>(a), static_cast<unsigned>(b), static_cast<unsigned>(c)});
    }
}

}  // namespace engine
