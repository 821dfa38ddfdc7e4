/*
 * Checks the geometry and materials that mesh renderers draw with. The built-in shapes are tested
 * for size, normals and winding, first by one parameterised test and then by a stricter one for
 * the flat shapes. A runtime mesh is fed bad triangles and shrinking vertex lists to see what it
 * refuses or drops. The last test follows a material from shared use to a renderer's own copy and
 * on into the draw list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Mesh;
using engine::PrimitiveMesh;
using engine::PrimitiveType;
using engine::Vector3;

// One row of the shape table. The name serves twice, as the mesh name to expect and as the suffix
// of the test's name.
struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    Vector3 size;  // of the bounds, centred on the origin
};

class RenderPrimitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(RenderPrimitive, HasTheEngineSizeAndFacesOutwards) {
    const auto& c = GetParam();
    const auto mesh = PrimitiveMesh::Get(c.type);
    // Fatal on purpose, as the lines below dereference the mesh.
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name(), c.name);
    rendertest::ExpectNear(mesh->bounds().size(), c.size, 1e-4f);
    rendertest::ExpectNear(mesh->bounds().center(), Vector3::zero(), 1e-4f);
    ASSERT_TRUE(mesh->hasNormals());
    ASSERT_TRUE(mesh->hasUv());
    ASSERT_GT(mesh->triangleCount(), 0);

    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    for (const Vector3& normal : n) EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
    // Clockwise seen from the front: cross(b - a, c - a) points along the surface normal, and
    // for these convex shapes the normal points away from the centre.
    int misses = 0;
    // Failures are counted and checked once at the end, so a shape wound the wrong way gives one
    // message and not one per triangle.
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[t[i]], b = v[t[i + 1]], cc = v[t[i + 2]];
        const Vector3 face = Vector3::Cross(b - a, cc - a);
        const Vector3 avg = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        // Only the sign matters, so neither vector is normalised. A triangle with no area has a
        // zero cross product and counts as a miss too.
        if (Vector3::Dot(face, avg) <= 0.0f) ++misses;
        const Vector3 centre = (a + b + cc) / 3.0f;
        // The flat shapes lie in a plane through the origin. Their centres are at right angles to
        // the face normal, the dot product is 0, and correct triangles would count as misses; the
        // next test covers them instead.
        if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad && c.type != PrimitiveType::Ring &&
            Vector3::Dot(face, centre) <= 0.0f)
            ++misses;
    }
    EXPECT_EQ(misses, 0);
}

// The last argument names each case after its shape. GoogleTest requires such names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RenderShapes, RenderPrimitive,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, "Cube", {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, "Sphere", {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, "Capsule", {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Cone, "Cone", {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, "Plane", {10, 0, 10}},
                                           PrimitiveCase{PrimitiveType::Quad, "Quad", {1, 1, 0}},
                                           PrimitiveCase{PrimitiveType::Ring, "Ring", {1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderMesh, FlatShapesFaceTheWayTheyShould) {
    // The plane and ring face up; the quad faces a camera that looks down +Z.
    for (auto [type, facing] :
         {std::pair{PrimitiveType::Plane, Vector3::up()}, std::pair{PrimitiveType::Ring, Vector3::up()},
          std::pair{PrimitiveType::Quad, Vector3::back()}}) {
        const auto mesh = PrimitiveMesh::Get(type);
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        // Works from the winding alone and ignores the stored normals, so normals that agree with
        // a flipped triangle cannot hide it.
        for (std::size_t i = 0; i < t.size(); i += 3)
            EXPECT_GT(Vector3::Dot(Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]), facing), 0.0f);
    }
    // Ten cells need 11 points along a side, and neighbouring cells share their corners: 11 x 11 =
    // 121.
    EXPECT_EQ(PrimitiveMesh::Get(PrimitiveType::Plane)->vertexCount(), 121);  // 10 x 10 cells
}

TEST(RenderMesh, SharedPrimitivesAreMadeOnceAndBuildGivesAFreshCopy) {
    // Compares pointers: two requests must return the very same mesh.
    EXPECT_EQ(PrimitiveMesh::Get(PrimitiveType::Sphere), PrimitiveMesh::Get(PrimitiveType::Sphere));
    // Build returns a separate object with an id of its own; only its shape matches the shared
    // mesh.
    auto fresh = PrimitiveMesh::Build(PrimitiveType::Sphere);
    EXPECT_NE(fresh.get(), PrimitiveMesh::Get(PrimitiveType::Sphere).get());
    EXPECT_NE(fresh->id(), PrimitiveMesh::Get(PrimitiveType::Sphere)->id());
    EXPECT_EQ(fresh->vertexCount(), PrimitiveMesh::Get(PrimitiveType::Sphere)->vertexCount());
}

TEST(RenderMesh, RuntimeMeshValidatesTrianglesAndTracksChanges) {
    // Collects logged problems. The counts below rely on one entry per refused list, three in all,
    // and a fourth for the dropped triangle.
    test_support::LogCapture log;
    Mesh m("fan");
    const auto v0 = m.version();
    m.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_GT(m.version(), v0);
    rendertest::ExpectNear(m.bounds().max(), {1, 1, 0});

    EXPECT_FALSE(m.set_triangles({0, 1}));     // not whole triangles
    EXPECT_FALSE(m.set_triangles({0, 1, 4}));  // no vertex 4
    EXPECT_FALSE(m.set_triangles({0, -1, 2}));
    // A refused list leaves nothing behind, not even its valid leading indices.
    EXPECT_EQ(m.triangleCount(), 0);
    EXPECT_EQ(log.Problems().size(), 3u);

    ASSERT_TRUE(m.set_triangles({0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(m.triangleCount(), 2);
    // For the first triangle, b - a is (0, 1, 0) and c - a is (1, 0, 0); their cross product is
    // (0, 0, -1), which is the back direction expected next.
    m.RecalculateNormals();
    ASSERT_TRUE(m.hasNormals());
    for (const Vector3& n : m.normals()) rendertest::ExpectNear(n, Vector3::back());  // clockwise from -Z

    // Dropping vertex 3 drops the triangle that used it, and says so.
    m.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // The second triangle was 2, 1, 3 and goes as a whole. The first uses vertices 0 to 2 and
    // stays as it was.
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(m.hasNormals());  // four normals for three vertices are not used
    EXPECT_EQ(log.Problems().size(), 4u) << log.All();
}

TEST(RenderMesh, RendererOwnMaterialIsACopyThatLeavesOthersAlone) {
    engine::Engine e;
    auto shared = std::make_shared<engine::Material>(engine::Color::red(), "Brick");
    auto& a = engine::MeshRenderer::CreatePrimitive(e, PrimitiveType::Cube, "a");
    auto& b = engine::MeshRenderer::CreatePrimitive(e, PrimitiveType::Cube, "b");
    a.set_sharedMaterial(shared);
    b.set_sharedMaterial(shared);

    // The first call to material() copies the shared material and puts the copy on this renderer.
    // Merely reading through it would split the renderer off as well.
    a.material().color = engine::Color::blue();
    EXPECT_EQ(a.material().name, "Brick (Instance)");
    EXPECT_EQ(&a.material(), a.sharedMaterial().get());  // the copy is made once
    EXPECT_EQ(shared->color, engine::Color::red());
    EXPECT_EQ(b.sharedMaterial(), shared);

    // Shared edits reach every renderer still on the shared material.
    shared->emission = engine::Color::white();
    e.Step(0.016f);
    // A reference to the backend's list, kept over the next step. The checks after that step see
    // the new frame through it without fetching it again.
    const auto& frame = rendertest::NullBackend(e).lastFrame();
    EXPECT_FALSE(frame.hasCamera);  // no camera: nothing of the scene is drawn
    rendertest::MakeCamera(e, {0, 0, -5});
    e.Step(0.016f);
    ASSERT_EQ(frame.meshes.size(), 2u);
    EXPECT_EQ(frame.meshes[0].color, engine::Color::blue());
    EXPECT_EQ(frame.meshes[0].emission, engine::Color::black());
    EXPECT_EQ(frame.meshes[1].color, engine::Color::red());
    EXPECT_EQ(frame.meshes[1].emission, engine::Color::white());
}

}  // namespace
