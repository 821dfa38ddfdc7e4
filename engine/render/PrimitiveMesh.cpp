/*
 * Generates the vertices, normals, UVs and triangle indices of the built-in shapes and hands them
 * out as meshes. Each shape function fills a local Builder, directly or through Revolve for round
 * sides and Disc for flat faces, and ends with Finish, which moves the arrays into a new Mesh.
 * Builder settles the winding from the normals, so shape code must supply outward normals but may
 * list corners in either direction. Build runs a shape function anew on each call, while Get makes
 * one set of shapes on first use and serves from it afterwards.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

constexpr float kTau = 2.0f * Mathf::PI;
// Low-poly rounds: enough sides that a head or a barrel reads as round at phone sizes,
// few enough that a crowd of them stays cheap for a software rasteriser. Multiples of 4
// keep the widest ring on the axes, so the bounds stay exactly 1 across.
constexpr int kRoundSegments = 16;
// Counts bands, so 10 means 11 rows of vertices. An even count puts a row on the equator, where
// the radius reaches its full 0.5.
constexpr int kSphereRings = 10;
constexpr int kCapsuleCapRings = 4;

// Collects vertices and triangles; every triangle is wound so that it faces along the
// normals of its corners, whatever order the shape code lists them in.
class Builder {
public:
    // Returns the index that Triangle and Quad take, valid in this Builder only. Nothing is
    // merged: corners that share a position but differ in normal or UV need a vertex each.
    int Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        pos_.push_back(p);
        nrm_.push_back(n.normalized());
        uv_.push_back(uv);
        return static_cast<int>(pos_.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        const Vector3 face = Vector3::Cross(pos_[b] - pos_[a], pos_[c] - pos_[a]);
        // A tolerance instead of a test for zero, because the sine of a rounded PI is not exactly
        // 0 and the sphere's bottom row keeps a minute radius.
        if (face.sqrMagnitude() < 1e-14f) return;  // collapsed at a pole
        // The cross product flips with the listing order, so a negative dot with the summed
        // normals means the triangle faces inwards; swapping two corners turns it round.
        if (Vector3::Dot(face, nrm_[a] + nrm_[b] + nrm_[c]) < 0.0f) std::swap(b, c);
        tri_.insert(tri_.end(), {a, b, c});
    }
    // Corners must go round the outline, since the split runs from a to c. Where two neighbours
    // meet at a pole, one half is dropped and the other still closes the surface.
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the arrays out, so this is the last call on a Builder.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->set_vertices(std::move(pos_));
        mesh->set_normals(std::move(nrm_));
        mesh->set_uv(std::move(uv_));
        mesh->set_triangles(std::move(tri_));
        return mesh;
    }

private:
    std::vector<Vector3> pos_;
    std::vector<Vector3> nrm_;
    std::vector<Vector2> uv_;
    std::vector<int> tri_;
};

// Rows of a surface of revolution about Y, joined into quads; `rows` gives each row's
// height, radius and normal direction in the XY half-plane (normal x >= 0).
struct Row {
    float y;
    float radius;
    float normalX;
    float normalY;
    float v;
};

// Rows must come in order along the profile, because each is joined only to the one before it. Two
// rows at different heights with the same radius give a straight wall.
void Revolve(Builder& b, const std::vector<Row>& rows, int segments) {
    std::vector<int> previous;
    for (const Row& row : rows) {
        std::vector<int> current;
        // Runs to segments inclusive: the last vertex repeats the first one's position but has u =
        // 1 instead of 0. Sharing them would squeeze the whole texture backwards into the last
        // segment.
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float phi = u * kTau;
            const float c = std::cos(phi), s = std::sin(phi);
            current.push_back(b.Vertex({row.radius * c, row.y, row.radius * s},
                                       {row.normalX * c, row.normalY, row.normalX * s}, {u, row.v}));
        }
        if (!previous.empty())
            for (int j = 0; j < segments; ++j) b.Quad(previous[j], previous[j + 1], current[j + 1], current[j]);
        previous = std::move(current);
    }
}

// A flat disc (or ring when inner > 0) at height y facing up or down.
void Disc(Builder& b, float y, float outer, float inner, bool up, int segments) {
    const Vector3 n = up ? Vector3::up() : Vector3::down();
    std::vector<int> rim, hole;
    for (int j = 0; j <= segments; ++j) {
        const float phi = static_cast<float>(j) / static_cast<float>(segments) * kTau;
        const float c = std::cos(phi), s = std::sin(phi);
        rim.push_back(b.Vertex({outer * c, y, outer * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
        if (inner > 0.0f) {
            // Scales the hole's UVs like its radius, so the texture lies flat across the ring:
            // inner 0.4 over outer 0.5 gives k = 0.8, and the hole's vertex at angle 0 gets u =
            // 0.9.
            const float k = inner / outer;
            hole.push_back(b.Vertex({inner * c, y, inner * s}, n, {0.5f + 0.5f * k * c, 0.5f + 0.5f * k * s}));
        }
    }
    if (inner > 0.0f) {
        for (int j = 0; j < segments; ++j) b.Quad(hole[j], rim[j], rim[j + 1], hole[j + 1]);
        return;
    }
    const int centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int j = 0; j < segments; ++j) b.Triangle(centre, rim[j], rim[j + 1]);
}

std::shared_ptr<Mesh> Cube() {
    Builder b;
    // Each face gets four vertices of its own, 24 in all, so that normals stay flat and edges
    // hard. The other two axes span the face: for +X, c is (0.5, 0, 0) and u and v run along Y and
    // Z. Both signs use the same u and v, so one face of each pair is listed backwards and
    // Triangle turns it round.
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
            const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
            const Vector3 c = n * 0.5f;
            const int i0 = b.Vertex(c - u - v, n, {0, 0});
            const int i1 = b.Vertex(c + u - v, n, {1, 0});
            const int i2 = b.Vertex(c + u + v, n, {1, 1});
            const int i3 = b.Vertex(c - u + v, n, {0, 1});
            b.Quad(i0, i1, i2, i3);
        }
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> Sphere() {
    constexpr int kRings = kSphereRings, kSegments = kRoundSegments;
    std::vector<Row> rows;
    for (int i = 0; i <= kRings; ++i) {
        // Row 0 is the top pole, row 5 the equator (y 0, radius 0.5, v 0.5) and row 10 the bottom
        // pole.
        const float theta = static_cast<float>(i) / kRings * Mathf::PI;  // from the top down
        rows.push_back({0.5f * std::cos(theta), 0.5f * std::sin(theta), std::sin(theta), std::cos(theta),
                        1.0f - static_cast<float>(i) / kRings});
    }
    Builder b;
    Revolve(b, rows, kSegments);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule() {
    constexpr int kCapRings = kCapsuleCapRings, kSegments = kRoundSegments;
    std::vector<Row> rows;
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i <= kCapRings; ++i) {
            // Half 0 sweeps theta from 0 to PI/2 and half 1 from PI/2 to PI. Both include the
            // equator, once at y = 0.5 and once at y = -0.5, and the band Revolve puts between
            // those two rows is the straight wall.
            const float theta = (static_cast<float>(i) / kCapRings + static_cast<float>(half)) * Mathf::PI * 0.5f;
            const float y = 0.5f * std::cos(theta) + (half == 0 ? 0.5f : -0.5f);
            rows.push_back({y, 0.5f * std::sin(theta), std::sin(theta), std::cos(theta), (y + 1.0f) * 0.5f});
        }
    }
    Builder b;
    Revolve(b, rows, kSegments);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Cylinder() {
    constexpr int kSegments = kRoundSegments;
    Builder b;
    // Wall and caps do not share rim vertices, so the sideways and upward normals stay apart and
    // the rim shades as a hard edge.
    Revolve(b, {{1.0f, 0.5f, 1.0f, 0.0f, 1.0f}, {-1.0f, 0.5f, 1.0f, 0.0f, 0.0f}}, kSegments);
    Disc(b, 1.0f, 0.5f, 0.0f, true, kSegments);
    Disc(b, -1.0f, 0.5f, 0.0f, false, kSegments);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Cone() {
    constexpr int kSegments = kRoundSegments;
    // Side normals lean up by the slope: height 1 over radius 0.5.
    const float len = std::sqrt(1.0f + 0.25f);
    // About (0.894, 0.447), which is perpendicular to the side's direction of 0.5 outwards per 1
    // down. The apex row still gets one vertex per segment, each with the normal of its own side.
    const float nx = 1.0f / len, ny = 0.5f / len;
    Builder b;
    Revolve(b, {{0.5f, 0.0f, nx, ny, 1.0f}, {-0.5f, 0.5f, nx, ny, 0.0f}}, kSegments);
    Disc(b, -0.5f, 0.5f, 0.0f, false, kSegments);
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> Plane() {
    constexpr int kCells = 10;
    Builder b;
    std::vector<int> ids;
    for (int iz = 0; iz <= kCells; ++iz)
        for (int ix = 0; ix <= kCells; ++ix) {
            const float u = static_cast<float>(ix) / kCells, v = static_cast<float>(iz) / kCells;
            ids.push_back(b.Vertex({u * 10.0f - 5.0f, 0.0f, v * 10.0f - 5.0f}, Vector3::up(), {u, v}));
        }
    for (int iz = 0; iz < kCells; ++iz)
        for (int ix = 0; ix < kCells; ++ix) {
            // Rows hold 11 vertices, so the one a row further on is at a + 11. Cell ix = 3, iz = 2
            // has a = 25 and corners 25, 26, 37 and 36.
            const int a = iz * (kCells + 1) + ix;
            b.Quad(ids[a], ids[a + 1], ids[a + kCells + 2], ids[a + kCells + 1]);
        }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad() {
    Builder b;
    const Vector3 n = Vector3::back();
    const int i0 = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    const int i1 = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    const int i2 = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    const int i3 = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.Quad(i0, i1, i2, i3);
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> Ring() {
    Builder b;
    Disc(b, 0.0f, 0.5f, 0.4f, true, 48);
    return b.Finish("Ring");
}

}  // namespace

// A value outside the enum leaves the switch and yields a cube, so the result is not null.
std::shared_ptr<Mesh> PrimitiveMesh::Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
        case PrimitiveType::Cone:
            return Cone();
        case PrimitiveType::Ring:
            return Ring();
    }
    return Cube();
}

std::shared_ptr<const Mesh> PrimitiveMesh::Get(PrimitiveType type) {
    // Read-only after they are made, so every engine of the process can share them.
    static const std::array<std::shared_ptr<const Mesh>, 8> shared = [] {
        // The loop casts 0 to 7 to PrimitiveType, so the enum must stay contiguous from 0, and a
        // new shape needs both the array size and the loop bound raised.
        std::array<std::shared_ptr<const Mesh>, 8> all;
        for (int i = 0; i < 8; ++i) all[static_cast<std::size_t>(i)] = Build(static_cast<PrimitiveType>(i));
        return all;
    }();
    // A negative value turns into a huge index here, so the one comparison below catches both ends
    // of the range.
    const auto index = static_cast<std::size_t>(type);
    return index < shared.size() ? shared[index] : shared[static_cast<std::size_t>(PrimitiveType::Cube)];
}

}  // namespace engine
