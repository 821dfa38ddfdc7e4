/*
 * Checks the flat fan mesh that FOVMeshCreator makes for a cone of view. The first engine step
 * attaches a renderer that shares the creator's mesh and material, and BuildMesh fills that mesh
 * from angle, radius and segments. BuildMesh can be called without any step, and calling it again
 * refills the same mesh object, so whoever holds the pointer sees the new shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/hide/FOVMeshCreator.h"

namespace {

using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Degrees run from +x towards +z, so 90 is straight ahead: OnArc(2, 90) is (0, 0, 2).
Vector3 OnArc(float radius, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {radius * std::cos(a), 0.0f, radius * std::sin(a)};
}

TEST(BotHunterFovMesh, TheFirstFrameGivesTheObjectARendererWithTheMaterial) {
    engine::Engine engine;
    auto& fov = engine.CreateGameObject("Cone").AddComponent<game::FOVMeshCreator>();
    fov.mat = std::make_shared<engine::Material>(engine::Color(1.0f, 0.9f, 0.2f, 0.4f), "Cone");
    EXPECT_EQ(fov.gameObject().GetComponent<engine::MeshRenderer>(), nullptr);
    engine.Step(kDt);
    auto* renderer = fov.gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(fov.Renderer(), renderer);
    EXPECT_EQ(renderer->sharedMaterial(), fov.mat);
    ASSERT_NE(fov.Mesh(), nullptr);
    EXPECT_EQ(renderer->mesh(), fov.Mesh());
    // The step prepares the mesh but does not fill it; that takes a call to BuildMesh.
    EXPECT_EQ(fov.Mesh()->vertexCount(), 0);
}

TEST(BotHunterFovMesh, ATwoSegmentFanSpansTheAngleToEitherSideOfForward) {
    engine::Engine engine;
    auto& fov = engine.CreateGameObject("Cone").AddComponent<game::FOVMeshCreator>();
    // The angle is measured to one side of forward, so 30 spans 60 degrees, from 60 to 120. Two
    // segments make that 30 degrees each, with the middle ray at 90.
    fov.angle = 30.0f;
    fov.radius = 2.0f;
    fov.segments = 2.0f;
    fov.BuildMesh();
    const engine::Mesh& mesh = *fov.Mesh();

    // 3 x segments vertices; the first of each triple stays at the origin.
    const std::vector<Vector3> expected = {Vector3::zero(), OnArc(2.0f, 60.0f), OnArc(2.0f, 90.0f),
                                           Vector3::zero(), OnArc(2.0f, 90.0f), OnArc(2.0f, 120.0f)};
    ASSERT_EQ(mesh.vertices().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(mesh.vertices()[i], expected[i]);
        ExpectNear(mesh.normals()[i], Vector3::up());
        EXPECT_FLOAT_EQ(mesh.uv()[i].x, mesh.vertices()[i].x);
        EXPECT_FLOAT_EQ(mesh.uv()[i].y, mesh.vertices()[i].z);
    }
    // Segment k uses indices 0, 3k+2 and 3k+1. All triangles share vertex 0 as their tip, so
    // vertex 3 is present but unused. Taking the farther ray first turns the face upwards.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1, 0, 5, 4}));
    // The middle ray lies on the local forward axis, and the fan faces up.
    ExpectNear(mesh.vertices()[2], Vector3::forward() * 2.0f);
    for (int k = 0; k < mesh.triangleCount(); ++k) {
        const Vector3 a = mesh.vertices()[static_cast<std::size_t>(mesh.triangles()[3 * k])];
        const Vector3 b = mesh.vertices()[static_cast<std::size_t>(mesh.triangles()[3 * k + 1])];
        const Vector3 c = mesh.vertices()[static_cast<std::size_t>(mesh.triangles()[3 * k + 2])];
        // For the first triangle b is (0, 0, 2) and c is about (1, 0, 1.73), which gives a y of 2.
        // A reversed winding would make it negative.
        EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f) << "triangle " << k;
    }
}

TEST(BotHunterFovMesh, BuildingAgainReplacesTheFanAndAFractionOfASegmentAddsNoTriangle) {
    engine::Engine engine;
    auto& fov = engine.CreateGameObject("Cone").AddComponent<game::FOVMeshCreator>();
    fov.angle = 45.0f;
    fov.radius = 1.0f;
    fov.segments = 10.0f;
    fov.BuildMesh();
    // Kept across the rebuilds, to prove that the object stays the same while its contents change.
    const std::shared_ptr<engine::Mesh> mesh = fov.Mesh();
    EXPECT_EQ(mesh->vertexCount(), 30);
    EXPECT_EQ(mesh->triangleCount(), 10);
    // The far edge of the last triangle is at 90 + angle.
    ExpectNear(mesh->vertices()[29], OnArc(1.0f, 135.0f));

    // Vertices are counted as 3 x 2.5 = 7.5, cut to 7, and triangles as 2. The largest index is
    // then 5, so the seventh vertex belongs to no triangle.
    fov.segments = 2.5f;
    fov.radius = 3.0f;
    fov.BuildMesh();
    EXPECT_EQ(fov.Mesh(), mesh);  // the same mesh, refilled
    EXPECT_EQ(mesh->vertexCount(), 7);
    EXPECT_EQ(mesh->triangleCount(), 2);
    for (int index : mesh->triangles()) EXPECT_LT(index, mesh->vertexCount());
    // The first ray is at 90 - 45 degrees and already has the new radius.
    ExpectNear(mesh->vertices()[1], OnArc(3.0f, 45.0f));

    // No segments must leave an empty mesh, not the previous fan.
    fov.segments = 0.0f;
    fov.BuildMesh();
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_EQ(mesh->triangleCount(), 0);
}

}  // namespace
