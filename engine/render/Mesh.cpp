/*
 * Holds a triangle mesh's vertex data and derives its bounds and normals. Each setter that accepts
 * its data, and Clear, ends in Changed(), which raises the version. Vertices come first, because
 * set_triangles checks its indices against them. New vertices refresh the bounds but leave normals
 * and uvs alone, so after reshaping a mesh call RecalculateNormals().
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Ids stay unique across engines, so a backend cache keyed by id never confuses two meshes.
std::atomic<unsigned long long> g_nextMeshId{1};

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(g_nextMeshId.fetch_add(1)) {}

void Mesh::set_vertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    const int count = vertexCount();
    std::vector<int> kept;
    kept.reserve(triangles_.size());
    // Only the upper bound needs checking, since set_triangles lets no negative index in. Going
    // from 4 vertices to 3, the list 0,1,2, 0,2,3 keeps just 0,1,2.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        if (triangles_[i] < count && triangles_[i + 1] < count && triangles_[i + 2] < count)
            kept.insert(kept.end(), {triangles_[i], triangles_[i + 1], triangles_[i + 2]});
    }
    if (kept.size() != triangles_.size()) {
        Log::Warning("mesh '" + name_ + "': triangles beyond the new vertex count were dropped");
        triangles_ = std::move(kept);
    }
    RecalculateBounds();
    Changed();
}

void Mesh::set_normals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Changed();
}

void Mesh::set_uv(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Changed();
}

bool Mesh::set_triangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("mesh '" + name_ + "': triangle list length is not a multiple of 3");
        return false;
    }
    const int count = vertexCount();
    // The whole list is checked before anything is stored, so a refusal changes neither the
    // triangles nor the version. An empty list passes and removes all triangles.
    for (int index : triangles) {
        if (index < 0 || index >= count) {
            Log::Error("mesh '" + name_ + "': triangle index " + std::to_string(index) + " is out of range");
            return false;
        }
    }
    triangles_ = std::move(triangles);
    Changed();
    return true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Adds each triangle's cross product to its three corners, then scales the sums to unit length.
// Vertices that share a position but have separate indices are not merged, so an edge between them
// stays hard.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Unnormalised: longer for bigger triangles, which weights the mean by area.
        const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (Vector3& n : sums) n = n.normalized();
    normals_ = std::move(sums);
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    Changed();
}

}  // namespace engine
