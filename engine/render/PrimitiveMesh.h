#pragma once

#include <memory>

namespace engine {

class Mesh;

// The built-in shapes, with the phone engine's sizes: cube 1 x 1 x 1, sphere of diameter 1,
// capsule and cylinder 2 tall and 1 across (along Y), plane 10 x 10 facing +Y, quad 1 x 1 facing
// -Z (towards a camera looking down +Z). Ours add a cone (1 tall, 1 across the base, apex up)
// and a flat ring (outer diameter 1, inner 0.8, facing +Y) for the outline's target ring.
// All are centred on the origin.
enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5, Cone = 6, Ring = 7 };

class PrimitiveMesh {
public:
    PrimitiveMesh() = delete;

    // One shared, read-only mesh per shape, built on first use.
    static std::shared_ptr<const Mesh> Get(PrimitiveType type);
    // A fresh mesh of the shape that the caller may edit.
    static std::shared_ptr<Mesh> Build(PrimitiveType type);
};

}  // namespace engine
