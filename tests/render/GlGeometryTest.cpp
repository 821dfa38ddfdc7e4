// The CPU side of the GL backend: vertex layout, draw order, ribbons, particles and
// overlay batches. No GL context needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/FrameDrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/MeshDrawOrder.h"
#include "engine/render/gl/MeshVertexData.h"
#include "engine/render/gl/OverlayBatcher.h"
#include "engine/render/gl/SceneGeometry.h"

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::MeshVertexData;
using engine::Vector3;

// Vertices are interleaved floats, so a vertex starts at its index times kFloatsPerVertex and
// offset picks the field inside it. Nothing here checks bounds: the caller must know that the
// vertex exists and that three floats follow the offset. The UV pair has only two, which is why
// the UV checks index the array directly.
Vector3 At(const std::vector<float>& v, std::size_t vertex, int offset) {
    const float* p = &v[vertex * MeshVertexData::kFloatsPerVertex + offset];
    return {p[0], p[1], p[2]};
}

// The tolerance is absolute and applies to each component, which suits the unit normals and small
// coordinates compared here. The label is printed on failure to tell apart several calls on the
// same vertex.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(GlMeshData, BoxOutlineNormalsPointOutOfTheCornersSoTheHullStaysClosed) {
    const auto cube = engine::PrimitiveMesh::Get(engine::PrimitiveType::Cube);
    std::vector<float> v;
    std::vector<unsigned> idx;
    MeshVertexData::Build(*cube, v, idx);
    // Fatal on purpose, because At indexes the buffer without a check and a short one would be
    // read past its end.
    ASSERT_EQ(v.size(), cube->vertices().size() * MeshVertexData::kFloatsPerVertex);
    EXPECT_EQ(idx.size(), cube->triangles().size());
    for (std::size_t i = 0; i < cube->vertices().size(); ++i) {
        const Vector3 p = cube->vertices()[i];
        // The cube is centred on the origin, so the signs of a vertex give its corner diagonal. A
        // vertex at (0.5, -0.5, 0.5) gives (1, -1, 1), about (0.577, -0.577, 0.577) once
        // normalized.
        const Vector3 corner(p.x > 0 ? 1.f : -1.f, p.y > 0 ? 1.f : -1.f, p.z > 0 ? 1.f : -1.f);
        ExpectNear(At(v, i, 0), p, "position");
        ExpectNear(At(v, i, MeshVertexData::kNormalOffset), cube->normals()[i], "the face normal is kept for light");
        // Vertices that share a corner but belong to different faces must agree here. Pushed out
        // along their separate face normals they would move apart and open gaps along the edges of
        // the hull.
        ExpectNear(At(v, i, MeshVertexData::kOutlineOffset), corner.normalized(), "outline normal");
    }
}

TEST(GlMeshData, SphereSeamVerticesShareOneOutlineNormal) {
    const auto sphere = engine::PrimitiveMesh::Get(engine::PrimitiveType::Sphere);
    std::vector<float> v;
    std::vector<unsigned> idx;
    MeshVertexData::Build(*sphere, v, idx);
    // Vertices at one place (the seam repeats a column) get the same outline normal, and on a
    // sphere that is the direction out from the centre.
    for (std::size_t i = 0; i < sphere->vertices().size(); ++i) {
        const Vector3 p = sphere->vertices()[i];
        // A vertex at the centre has no outward direction to compare with, so it is skipped.
        if (p.magnitude() < 1e-3f) continue;
        ExpectNear(At(v, i, MeshVertexData::kOutlineOffset), p.normalized(), "radial");
    }
}

TEST(GlMeshData, MissingNormalsAreMadeFromTheFrontOfEachFaceAndMissingUvsAreZero) {
    Mesh m;
    // Clockwise seen from -Z: the front faces the camera of a +Z-looking view.
    m.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    // The winding decides the expected normal. For 0, 1, 2 the edges are (0,1,0) and (1,0,0),
    // whose cross product is (0,0,-1). The second triangle gives the same direction, so the shared
    // vertices 1 and 2 get it too, however the two faces are combined.
    ASSERT_TRUE(m.set_triangles({0, 1, 2, 2, 1, 3}));
    std::vector<float> v;
    std::vector<unsigned> idx;
    MeshVertexData::Build(m, v, idx);
    for (std::size_t i = 0; i < 4; ++i) {
        ExpectNear(At(v, i, MeshVertexData::kNormalOffset), {0, 0, -1}, "normal");
        EXPECT_EQ(v[i * MeshVertexData::kFloatsPerVertex + MeshVertexData::kUvOffset], 0.0f);
        EXPECT_EQ(v[i * MeshVertexData::kFloatsPerVertex + MeshVertexData::kUvOffset + 1], 0.0f);
    }
    // Index order must survive the build, since reversing a triangle would turn its front away.
    EXPECT_EQ(idx, (std::vector<unsigned>{0, 1, 2, 2, 1, 3}));
}

TEST(GlMeshData, AnEmptyMeshGivesNothingToDraw) {
    Mesh m;
    // Both buffers start with stale contents, so the test shows that Build replaces what it is
    // given and does not append to it, even when the mesh is empty.
    std::vector<float> v{1, 2, 3};
    std::vector<unsigned> idx{1};
    MeshVertexData::Build(m, v, idx);
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(idx.empty());
}

// Puts a cube on the camera's axis. With the camera of CameraFrame at z = -10, its distance from
// the eye is z + 10.
engine::MeshDraw DrawAt(float z, bool transparent, bool outline = false) {
    engine::MeshDraw d;
    d.mesh = engine::PrimitiveMesh::Get(engine::PrimitiveType::Cube);
    d.model = Matrix4x4::Translate({0, 0, z});
    d.transparent = transparent;
    d.outline = outline;
    return d;
}

// The half angle is 30 degrees, so at the world origin, 10 units ahead, the view reaches about
// 5.77 to each side (10 times tan 30). The near plane lies at z = -9.7 and the far plane at z =
// 90. The culling cases below are chosen around these numbers.
engine::FrameDrawList CameraFrame() {
    engine::FrameDrawList f;
    f.hasCamera = true;
    // The camera sits at z = -10 looking down +Z, 60 degrees up and down, square, 0.3 to 100.
    f.camera.view = Matrix4x4::View({0, 0, -10}, engine::Quaternion::identity());
    f.camera.projection = Matrix4x4::Perspective(60.0f, 1.0f, 0.3f, 100.0f);
    return f;
}

TEST(GlDrawOrder, OpaqueNearToFarThenTransparentFarToNear) {
    engine::FrameDrawList f = CameraFrame();
    f.meshes = {DrawAt(5, true),  DrawAt(3, false, true), DrawAt(20, true, true),
                DrawAt(1, false), DrawAt(10, true),       DrawAt(7, false)};
    f.meshes.push_back(DrawAt(0, false));
    // The entry stays in the list, so the other indices do not shift. It appears in no result and
    // does not count as culled either.
    f.meshes.back().mesh = nullptr;  // nothing to draw
    const auto order = engine::MeshDrawOrder::Sort(f);
    // Results are indices into f.meshes, not copies. The opaque entries 3, 1 and 5 lie at z = 1, 3
    // and 7.
    EXPECT_EQ(order.opaque, (std::vector<std::size_t>{3, 1, 5}));
    EXPECT_EQ(order.transparent, (std::vector<std::size_t>{2, 4, 0}));
    // Outlined entries are listed in addition to their opaque or transparent place: 1 is opaque
    // and 2 is transparent.
    EXPECT_EQ(order.outlined, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(order.culled, 0u);

    // Within one step of depth the list order holds: the later of two surfaces lying on each
    // other is drawn last.
    f.meshes = {DrawAt(4.5f, false), DrawAt(4.0f, false), DrawAt(1.0f, false)};
    // Entry 0 is half a unit farther away than entry 1 but still comes first, as both fall into
    // one depth step. Entry 2 is several units nearer and goes ahead of them.
    EXPECT_EQ(engine::MeshDrawOrder::Sort(f).opaque, (std::vector<std::size_t>{2, 0, 1}));
}

TEST(GlDrawOrder, MeshesWhollyOutsideTheViewAreLeftOut) {
    struct Case {
        const char* what;
        Vector3 at;
        Vector3 scale;
        bool drawn;
    };
    // A unit cube's bounding sphere has a radius of about 0.87 (times the largest scale).
    const Case cases[] = {
        {"ahead", {0, 0, 0}, {1, 1, 1}, true},
        {"behind the camera", {0, 0, -15}, {1, 1, 1}, false},
        {"straddling the camera", {0, 0, -10}, {1, 1, 1}, true},
        {"beyond the far plane", {0, 0, 95}, {1, 1, 1}, false},
        {"reaching back over the far plane", {0, 0, 90.5f}, {1, 1, 1}, true},
        {"far to the left", {-12, 0, 0}, {1, 1, 1}, false},
        {"far above", {0, 12, 0}, {1, 1, 1}, false},
        {"just past the right edge, within its size", {6.4f, 0, 0}, {1, 1, 1}, true},
        {"a big one whose middle is out but whose side shows", {-14, 0, 0}, {20, 1, 1}, true},
    };
    for (const Case& c : cases) {
        engine::FrameDrawList f = CameraFrame();
        f.meshes = {DrawAt(0, false)};
        // Replaces the whole matrix from DrawAt so that scale counts as well. In the last case the
        // centre is about 7.1 outside the left plane, but scale 20 makes the radius about 17.3, so
        // the mesh is kept. At x = 6.4 the centre is only about 0.54 outside the right plane, less
        // than 0.87.
        f.meshes[0].model = Matrix4x4::TRS(c.at, engine::Quaternion::identity(), c.scale);
        const auto order = engine::MeshDrawOrder::Sort(f);
        EXPECT_EQ(order.opaque.size(), c.drawn ? 1u : 0u) << c.what;
        EXPECT_EQ(order.culled, c.drawn ? 0u : 1u) << c.what;
    }

    // Transparent ones too; an outlined one is kept, since its hull reaches past its bounds.
    engine::FrameDrawList f = CameraFrame();
    // Both cubes sit 10 units behind the camera, so the outline flag alone decides which one
    // stays.
    f.meshes = {DrawAt(-20, true), DrawAt(-20, false, true)};
    const auto order = engine::MeshDrawOrder::Sort(f);
    EXPECT_TRUE(order.transparent.empty());
    EXPECT_EQ(order.opaque, (std::vector<std::size_t>{1}));
    EXPECT_EQ(order.culled, 1u);
}

TEST(GlDrawOrder, EqualDepthsKeepTheirListOrder) {
    engine::FrameDrawList f;
    f.meshes = {DrawAt(4, true), DrawAt(4, true), DrawAt(4, true)};
    // Ties need care in the far-to-near list: sorting near to far and then reversing would give 2,
    // 1, 0 and change how equal layers blend.
    EXPECT_EQ(engine::MeshDrawOrder::Sort(f).transparent, (std::vector<std::size_t>{0, 1, 2}));
}

TEST(GlSceneGeometry, CameraAxesComeFromTheViewMatrix) {
    Vector3 right, up;
    // A yaw of 90 degrees turns the view from +Z to +X and carries the right axis from +X to -Z.
    // The eye position (3, 2, 1) must not leak into the axes.
    engine::SceneGeometry::CameraAxes(Matrix4x4::View({3, 2, 1}, engine::Quaternion::Euler(0, 90, 0)), right, up);
    ExpectNear(right, {0, 0, -1}, "right");
    ExpectNear(up, {0, 1, 0}, "up");
    // A pitch of 90 degrees tips the view down to -Y, so up becomes +Z while right stays as it
    // was.
    engine::SceneGeometry::CameraAxes(Matrix4x4::View({0, 0, 0}, engine::Quaternion::Euler(90, 0, 0)), right, up);
    ExpectNear(right, {1, 0, 0}, "right looking down");
    ExpectNear(up, {0, 0, 1}, "up looking down");
}

TEST(GlSceneGeometry, LineRibbonFacesTheCameraWithItsWidthAndColourRun) {
    engine::LineDraw line;
    line.points = {{-2, 0, 10}, {0, 0, 10}, {0, 0, 10}, {6, 0, 10}};  // a repeated point is dropped
    line.width = 0.5f;
    line.startColor = Color(1, 0, 0, 1);
    line.endColor = Color(0, 0, 1, 1);
    std::vector<engine::ColorVertex> out;
    // The eye is at the origin and the line runs along X at z = 10, so the side direction is
    // vertical and each edge lies half the width, 0.25, from the line.
    engine::SceneGeometry::AppendLine(line, {0, 0, 0}, {0, 1, 0}, out);
    // Four points would make three segments and 18 vertices. The repeated point leaves two
    // segments and 12.
    ASSERT_EQ(out.size(), 12u);  // two segments, two triangles each
    for (const auto& v : out) {
        // Across the line, towards neither the camera nor along it: the ribbon is seen flat on.
        EXPECT_NEAR(std::abs(v.y), 0.25f, 1e-5f);
        EXPECT_NEAR(v.z, 10.0f, 1e-5f);
        EXPECT_NEAR(v.a, 1.0f, 1e-6f);
    }
    EXPECT_NEAR(out[0].r, 1.0f, 1e-6f);
    // The joint is a quarter of the way along (2 of 8 units).
    EXPECT_NEAR(out[2].r, 0.75f, 1e-5f);
    // Colour follows the length travelled, not the point number: 2 of 8 units gives 0.75 red and
    // 0.25 blue, where counting points would give an even mix at the joint.
    EXPECT_NEAR(out[2].b, 0.25f, 1e-5f);
    EXPECT_NEAR(out.back().x, 6.0f, 1e-5f);
    EXPECT_NEAR(out.back().b, 1.0f, 1e-5f);
}

TEST(GlSceneGeometry, DegenerateLinesDrawNothingAndEndOnLinesStayFinite) {
    std::vector<engine::ColorVertex> out;
    engine::LineDraw single;
    // Two equal points collapse into one, which leaves no segment to draw.
    single.points = {{1, 1, 1}, {1, 1, 1}};
    engine::SceneGeometry::AppendLine(single, {0, 0, 0}, {0, 1, 0}, out);
    engine::LineDraw thin;
    thin.points = {{0, 0, 1}, {1, 0, 1}};
    thin.width = 0;
    engine::SceneGeometry::AppendLine(thin, {0, 0, 0}, {0, 1, 0}, out);
    EXPECT_TRUE(out.empty());

    // Seen straight down its length, the side direction falls back to the camera's up.
    engine::LineDraw endOn;
    endOn.points = {{0, 0, 5}, {0, 0, 9}};
    endOn.width = 1;
    // The line points straight away from the eye, so a cross product of its direction and the view
    // direction is zero, and normalizing that would give values that are not finite.
    engine::SceneGeometry::AppendLine(endOn, {0, 0, 0}, {0, 1, 0}, out);
    ASSERT_EQ(out.size(), 6u);
    for (const auto& v : out) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        // Measures the distance from the Z axis, so it checks the half width without fixing which
        // way the ribbon turns.
        EXPECT_NEAR(std::hypot(v.x, v.y), 0.5f, 1e-5f);
    }
}

TEST(GlSceneGeometry, ParticleIsASquareOfItsSizeAroundItsPosition) {
    engine::ParticleDraw p;
    p.position = {1, 2, 3};
    p.size = 0.4f;
    p.color = Color(0.2f, 0.4f, 0.6f, 0.5f);
    std::vector<engine::ColorVertex> out;
    // Size is the full edge length: 0.4 puts the corners 0.2 either side of the centre along the
    // given right and up axes. The u coordinate is -1 or 1 at the corners, not 0 or 1.
    engine::SceneGeometry::AppendParticle(p, {1, 0, 0}, {0, 1, 0}, out);
    ASSERT_EQ(out.size(), 6u);
    for (const auto& v : out) {
        EXPECT_NEAR(std::abs(v.x - 1), 0.2f, 1e-6f);
        EXPECT_NEAR(std::abs(v.y - 2), 0.2f, 1e-6f);
        EXPECT_FLOAT_EQ(v.z, 3);
        EXPECT_FLOAT_EQ(std::abs(v.u), 1);
        EXPECT_FLOAT_EQ(v.a, 0.5f);
    }
    engine::ParticleDraw none;
    none.size = 0;
    // Uses the same output again, so a count still at 6 shows that a particle of size zero appends
    // nothing and leaves earlier vertices alone.
    engine::SceneGeometry::AppendParticle(none, {1, 0, 0}, {0, 1, 0}, out);
    EXPECT_EQ(out.size(), 6u);
}

// Without a texture argument the pointer is null, which the batching tests use as a texture state
// of its own.
engine::QuadDraw Quad(float x0, float y0, float x1, float y1, std::shared_ptr<const engine::Texture> tex = {}) {
    engine::QuadDraw q;
    q.x0 = x0;
    q.y0 = y0;
    q.x1 = x1;
    q.y1 = y1;
    q.texture = std::move(tex);
    return q;
}

// Takes the quad by value, so the caller's quad stays unclipped. The clip is given as two corners,
// like the quad itself, not as a corner and a size.
engine::QuadDraw Clipped(engine::QuadDraw q, float x0, float y0, float x1, float y1) {
    q.clip = true;
    q.clipX0 = x0;
    q.clipY0 = y0;
    q.clipX1 = x1;
    q.clipY1 = y1;
    return q;
}

TEST(GlOverlayBatches, NeighboursSharingTextureAndClipDrawTogetherInOrder) {
    // The two textures have the same size but are separate objects, and that must be enough to
    // split a run.
    auto a = std::make_shared<engine::Texture>(2, 2);
    auto b = std::make_shared<engine::Texture>(2, 2);
    std::vector<engine::QuadDraw> quads = {
        Quad(0, 0, 1, 1),
        Quad(1, 1, 2, 2),
        Quad(0, 0, 1, 1, a),
        Quad(0, 0, 1, 1, a),
        Quad(0, 0, 1, 1, b),
        Quad(0, 0, 1, 1, a),  // back to a: a new run, order is kept
        Clipped(Quad(0, 0, 1, 1, a), 0, 0, 5, 5),
        Clipped(Quad(0, 0, 1, 1, a), 0, 0, 5, 5),
        Clipped(Quad(0, 0, 1, 1, a), 0, 0, 6, 5),
    };
    std::vector<engine::OverlayVertex> v;
    std::vector<engine::OverlayBatch> batches;
    engine::OverlayBatcher::Build(quads, v, batches);
    ASSERT_EQ(batches.size(), 6u);
    // Index of the quad that opens each run. Quads 0 and 1 share the null texture, 2 and 3 share
    // a, 4 uses b, 5 returns to a, 6 and 7 add a clip, and 8 changes that clip. Merging 5 into the
    // earlier run of a would draw it beneath 4.
    const std::size_t firstQuads[] = {0, 2, 4, 5, 6, 8};
    const std::size_t counts[] = {12, 12, 6, 6, 12, 6};
    // Running total of vertices. Each batch must start where the one before ended, and the final
    // sum, 54, must equal the buffer size.
    std::size_t next = 0;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        EXPECT_EQ(batches[i].quad, firstQuads[i]) << i;
        EXPECT_EQ(batches[i].vertexCount, counts[i]) << i;
        EXPECT_EQ(batches[i].firstVertex, next) << i;
        next += counts[i];
    }
    EXPECT_EQ(v.size(), next);
    // Batches 3 and 4 use the same texture, so only the clip separates them.
    EXPECT_TRUE(batches[4].clip);
    EXPECT_FALSE(batches[3].clip);
}

TEST(GlOverlayBatches, InvisibleQuadsAreLeftOutWithoutBreakingARun) {
    // The third quad has a clip of no width (x from 3 to 3). Its clip differs from its
    // neighbours', so it must be dropped before runs are compared, or the last quad would start a
    // second batch.
    std::vector<engine::QuadDraw> quads = {Quad(0, 0, 1, 1), Quad(0, 0, 1, 1), Clipped(Quad(0, 0, 1, 1), 3, 3, 3, 9),
                                           Quad(0, 0, 1, 1)};
    quads[1].color.a = 0.0f;
    std::vector<engine::OverlayVertex> v;
    std::vector<engine::OverlayBatch> batches;
    engine::OverlayBatcher::Build(quads, v, batches);
    ASSERT_EQ(batches.size(), 1u);
    // Two of the four quads remain, at six vertices each.
    EXPECT_EQ(batches[0].vertexCount, 12u);
}

TEST(GlOverlayBatches, QuadsThatReachNoPixelOfTheTargetOrOfTheirClipAreLeftOut) {
    engine::QuadDraw turned = Quad(0, 0, 0, 0);
    turned.useCorners = true;
    const float cx[4] = {-30, -10, -20, -40}, cy[4] = {10, 20, 30, 20};  // wholly left of the target
    std::copy(cx, cx + 4, turned.cx);
    std::copy(cy, cy + 4, turned.cy);
    struct Case {
        const char* what;
        engine::QuadDraw quad;
        bool drawn;
    };
    const Case cases[] = {
        {"inside", Quad(10, 10, 20, 20), true},
        {"partly off every edge", Quad(-10, -10, 110, 60), true},
        {"no width", Quad(10, 10, 10, 20), false},
        {"no height", Quad(10, 20, 20, 20), false},
        {"left of the target", Quad(-20, 10, 0, 20), false},
        {"right of it", Quad(100, 10, 120, 20), false},
        {"below it", Quad(10, -20, 20, 0), false},
        {"above it", Quad(10, 50, 20, 70), false},
        {"turned, outside", turned, false},
        {"outside its clip", Clipped(Quad(10, 10, 20, 20), 30, 10, 60, 40), false},
        {"across its clip", Clipped(Quad(10, 10, 40, 20), 30, 10, 60, 40), true},
    };
    for (const Case& c : cases) {
        std::vector<engine::OverlayVertex> v;
        std::vector<engine::OverlayBatch> batches;
        // The target is 100 by 50. Touching an edge does not count as reaching it: a quad ending
        // at x = 0 or starting at x = 100 is dropped. Y grows upward, so "below" means negative y.
        engine::OverlayBatcher::Build({c.quad}, v, batches, 100, 50);
        EXPECT_EQ(v.size(), c.drawn ? 6u : 0u) << c.what;
        EXPECT_EQ(batches.size(), c.drawn ? 1u : 0u) << c.what;
    }
}

TEST(GlOverlayBatches, CornersTextureRectanglesAndScissorRounding) {
    engine::QuadDraw q = Clipped(Quad(10, 20, 30, 60), 10.4f, 20.6f, 30.2f, 40.0f);
    q.u0 = 0.25f;
    q.v0 = 0.5f;
    q.u1 = 0.75f;
    q.v1 = 1.0f;
    q.color = Color(1, 0.5f, 0.25f, 0.8f);
    // The plain rectangle is empty, so this quad is drawn only because useCorners makes the four
    // corners take its place.
    engine::QuadDraw r = Quad(0, 0, 0, 0);
    r.useCorners = true;
    const float cx[4] = {0, 10, 12, 2}, cy[4] = {0, 1, 11, 10};
    std::copy(cx, cx + 4, r.cx);
    std::copy(cy, cy + 4, r.cy);
    std::vector<engine::OverlayVertex> v;
    std::vector<engine::OverlayBatch> batches;
    engine::OverlayBatcher::Build({q, r}, v, batches);
    // Each quad takes six vertices in input order, so q fills 0 to 5 and r fills 6 to 11. The
    // checks below rely on this.
    ASSERT_EQ(v.size(), 12u);
    // Scissor grows outward to whole pixels.
    EXPECT_EQ(batches[0].scissor[0], 10);
    EXPECT_EQ(batches[0].scissor[1], 20);
    // The last two values are a width and a height, taken after rounding. The clip from 10.4 to
    // 30.2 becomes 10 to 31, so 21 wide, and 20.6 to 40 becomes 20 to 40, so 20 high.
    EXPECT_EQ(batches[0].scissor[2], 21);
    EXPECT_EQ(batches[0].scissor[3], 20);
    // Triangles (bl, br, tr) and (bl, tr, tl).
    const float wantX[] = {10, 30, 30, 10, 30, 10}, wantY[] = {20, 20, 60, 20, 60, 60};
    const float wantU[] = {0.25f, 0.75f, 0.75f, 0.25f, 0.75f, 0.25f}, wantV[] = {0.5f, 0.5f, 1, 0.5f, 1, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, wantX[i]);
        EXPECT_FLOAT_EQ(v[i].y, wantY[i]);
        EXPECT_FLOAT_EQ(v[i].u, wantU[i]);
        EXPECT_FLOAT_EQ(v[i].v, wantV[i]);
        EXPECT_FLOAT_EQ(v[i].g, 0.5f);
        EXPECT_FLOAT_EQ(v[i].a, 0.8f);
    }
    // Corners run bottom left, bottom right, top right, top left, so the same two triangles become
    // 0, 1, 2 and 0, 2, 3. Another order in cx and cy would fold the quad over itself.
    const int corner[] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[6 + i].x, cx[corner[i]]);
        EXPECT_FLOAT_EQ(v[6 + i].y, cy[corner[i]]);
    }
}

}  // namespace
