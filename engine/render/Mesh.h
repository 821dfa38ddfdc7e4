#pragma once

#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Triangle mesh in local space. Triangles wind clockwise when seen from their front (the way
// the phone engine winds them), so cross(b - a, c - a) points out of the front face.
// Normals and uvs are per vertex; a list of another length than the vertices is not used.
// Every change bumps the version so backends know when to upload again; the id never repeats.
class Mesh {
public:
    explicit Mesh(std::string name = {});

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    unsigned long long id() const { return id_; }
    unsigned long long version() const { return version_; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Triangles that no longer fit the new vertex count are dropped (with a warning).
    void set_vertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void set_normals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    void set_uv(std::vector<Vector2> uv);
    const std::vector<int>& triangles() const { return triangles_; }
    // Three indices per triangle, each naming a vertex; set the vertices first. A bad list is
    // refused (false, logged) and the mesh keeps its triangles.
    bool set_triangles(std::vector<int> triangles);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    bool hasNormals() const { return !vertices_.empty() && normals_.size() == vertices_.size(); }
    bool hasUv() const { return !vertices_.empty() && uv_.size() == vertices_.size(); }

    // Local bounding box of the vertices; kept up to date when vertices change.
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();
    void Clear();

private:
    void Changed() { ++version_; }

    std::string name_;
    unsigned long long id_;
    unsigned long long version_ = 1;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    Bounds bounds_;
};

}  // namespace engine
