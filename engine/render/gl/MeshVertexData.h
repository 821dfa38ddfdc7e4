#pragma once

#include <vector>

namespace engine {

class Mesh;

// A mesh laid out for the GPU: one interleaved record per vertex.
class MeshVertexData {
public:
    // position (3), normal (3), uv (2), outline normal (3)
    static constexpr int kFloatsPerVertex = 11;
    static constexpr int kNormalOffset = 3;
    static constexpr int kUvOffset = 6;
    static constexpr int kOutlineOffset = 8;

    // Normals missing from the mesh are made from its faces (area weighted). The
    // outline normal is the mean normal of every vertex at the same place, so a hull
    // pushed out along it stays closed at hard edges (a box's corners).
    static void Build(const Mesh& mesh, std::vector<float>& vertices, std::vector<unsigned>& indices);
};

}  // namespace engine
