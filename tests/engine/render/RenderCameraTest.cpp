/*
 * Checks the mapping between world points, screen pixels and rays, and the rules for aspect, main
 * camera and world labels. Screen points have their origin at the bottom left, and their z is the
 * depth along the view in world units. The round-trip tests project a point, cast a ray back
 * through the pixel and then repeat the projection with the matrices handed to the backend, so
 * picking and drawing cannot drift apart. Changes to the camera's properties are read back
 * directly, while a destroyed object needs a step before it is gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldLabel.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Camera;
using engine::Engine;
using engine::Quaternion;
using engine::RenderSystem;
using engine::Vector2;
using engine::Vector3;

// Distance from a point to a ray's line.
float DistanceToRay(const engine::Ray& ray, const Vector3& p) {
    // Taking away the part of d that lies along the ray leaves the perpendicular part, whose
    // length is the distance. This holds only for a direction of unit length.
    const Vector3 d = p - ray.origin();
    return (d - ray.direction() * Vector3::Dot(d, ray.direction())).magnitude();
}

// Pixel of a world point through the matrices the backend receives.
Vector2 PixelFromDrawList(const engine::FrameDrawList& f, const Vector3& p) {
    // Vectors are columns here, so the view matrix applies first and the projection second.
    // Swapping the factors would give a different pixel.
    const engine::Vector4 clip = (f.camera.projection * f.camera.view) * engine::Vector4(p.x, p.y, p.z, 1.0f);
    // After the divide by w, x and y run from -1 to 1 across the screen. Halving and adding 0.5
    // moves that to 0 to 1, then the frame size turns it into pixels.
    return {(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(f.width),
            (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(f.height)};
}

TEST(RenderCamera, ProjectsToTheExpectedPixel) {
    Engine e;  // 540 x 960 portrait by default
    Camera& cam = rendertest::MakeCamera(e, {}, Quaternion::identity(), 90.0f);
    EXPECT_NEAR(cam.aspect(), 540.0f / 960.0f, 1e-6f);
    // fov 90: the top edge at distance 10 is 10 up, the right edge 10 * aspect across.
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 0, 10}, {270, 480, 10}},
        {{2.8125f, 5, 10}, {405, 720, 10}},
        {{-5.625f, -10, 10}, {0, 0, 10}},
        {{0.5625f, 0, 1}, {540, 480, 1}},
    };
    // For the second case the half height at depth 10 is 10 and the half width is 5.625. The point
    // (2.8125, 5) is halfway to both edges, so the pixel is 270 + 135 = 405 and 480 + 240 = 720.
    for (const auto& c : cases) rendertest::ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 1e-3f);

    // Moved and turned: a camera at (10, 2, 0) turned to face -X sees (0, 2, 0) dead ahead.
    cam.transform().SetPositionAndRotation({10, 2, 0}, Quaternion::Euler(0, -90, 0));
    rendertest::ExpectNear(cam.WorldToScreenPoint({0, 2, 0}), {270, 480, 10}, 1e-3f);
    // Facing -X, its right is +Z.
    rendertest::ExpectNear(cam.WorldToScreenPoint({0, 2, 2.8125f}), {405, 480, 10}, 1e-3f);
    // Behind it, depth is negative.
    EXPECT_LT(cam.WorldToScreenPoint({20, 2, 0}).z, 0.0f);
}

// One camera setup and a point it can see. The test asserts a positive depth first, so a new case
// must put the point in front of the camera.
struct RoundTripCase {
    Vector3 position;
    Vector3 euler;
    float fov;
    int width, height;
    Vector3 point;
};

class RenderCameraRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RenderCameraRoundTrip, RayThroughThePixelPassesThroughThePoint) {
    const auto& c = GetParam();
    Engine e;
    // The camera takes its aspect from the render target, so this size shapes both the projection
    // and the ray.
    e.Subsystem<RenderSystem>().SetScreenSize(c.width, c.height);
    Camera& cam = rendertest::MakeCamera(e, c.position, Quaternion::Euler(c.euler), c.fov);
    const Vector3 s = cam.WorldToScreenPoint(c.point);
    ASSERT_GT(s.z, 0.0f);

    // The ray needs only x and y of s. The unprojection further down also uses its z, the depth,
    // to find how far along the view the point lies.
    const engine::Ray ray = cam.ScreenPointToRay(s);
    EXPECT_LT(DistanceToRay(ray, c.point), 1e-3f);
    EXPECT_GT(Vector3::Dot(c.point - ray.origin(), ray.direction()), 0.0f);  // ahead, not behind
    // The ray starts on the near plane.
    EXPECT_NEAR(Vector3::Dot(ray.origin() - c.position, cam.transform().forward()), cam.nearClipPlane(), 1e-4f);
    rendertest::ExpectNear(cam.ScreenToWorldPoint(s), c.point, 2e-3f);

    // The backend, drawing with the list's matrices, puts the point on the same pixel.
    e.Step(0.016f);
    // The draw list is filled while a frame runs, so this is valid only after the step above.
    const auto& frame = rendertest::NullBackend(e).lastFrame();
    ASSERT_TRUE(frame.hasCamera);
    const Vector2 drawn = PixelFromDrawList(frame, c.point);
    EXPECT_NEAR(drawn.x, s.x, 1e-2f);
    EXPECT_NEAR(drawn.y, s.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    RenderCameras, RenderCameraRoundTrip,
    ::testing::Values(RoundTripCase{{0, 0, 0}, {0, 0, 0}, 60, 540, 960, {0, 0, 5}},
                      RoundTripCase{{0, 0, 0}, {0, 0, 0}, 60, 540, 960, {1.2f, -2.0f, 7}},  // off-centre
                      RoundTripCase{{3, 4, -8}, {20, 35, 0}, 40, 1080, 1920, {5, 1, 10}},
                      RoundTripCase{{-2, 10, 5}, {45, -120, 10}, 75, 1920, 1080, {-10, 0, -3}},  // landscape, rolled
                      RoundTripCase{{0, 1.6f, 0}, {5, 90, 0}, 15, 800, 800, {40, 0, 1}}));       // square, scope-narrow

TEST(RenderCamera, ViewportRayAndScreenCornersAgree) {
    Engine e;
    Camera& cam = rendertest::MakeCamera(e, {1, 2, 3}, Quaternion::Euler(10, 20, 0));
    const engine::Ray centre = cam.ViewportPointToRay(Vector2(0.5f, 0.5f));
    rendertest::ExpectNear(centre.direction(), cam.transform().forward());
    // On the default 540 x 960 target this pixel is the same corner as viewport (1, 1).
    const engine::Ray corner = cam.ScreenPointToRay(Vector2(540, 960));
    const engine::Ray corner2 = cam.ViewportPointToRay(Vector2(1, 1));
    rendertest::ExpectNear(corner.direction(), corner2.direction());
    // The top-right corner ray leaves at half the vertical fov above the axis.
    const Vector3 local = Quaternion::Inverse(cam.transform().rotation()) * corner.direction();
    // In camera space the angle in the y-z plane ignores the sideways part of the corner ray. It
    // must be half of the vertical fov, 30 of 60 degrees.
    EXPECT_NEAR(std::atan2(local.y, local.z) * engine::Mathf::Rad2Deg, 30.0f, 1e-3f);
}

TEST(RenderCamera, AspectFollowsTheRenderTargetUnlessSet) {
    Engine e;
    Camera& cam = rendertest::MakeCamera(e);
    e.Subsystem<RenderSystem>().SetScreenSize(1920, 1080);
    EXPECT_NEAR(cam.aspect(), 1920.0f / 1080.0f, 1e-6f);
    EXPECT_EQ(cam.pixelWidth(), 1920);
    // An explicit aspect wins over the target's shape until ResetAspect hands control back to it.
    cam.set_aspect(2.0f);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    cam.ResetAspect();
    EXPECT_NEAR(cam.aspect(), 1920.0f / 1080.0f, 1e-6f);
    e.Subsystem<RenderSystem>().SetScreenSize(0, -5);  // kept at least 1 x 1
    EXPECT_EQ(cam.pixelWidth(), 1);
    EXPECT_EQ(cam.pixelHeight(), 1);
}

TEST(RenderCamera, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    Engine e;
    EXPECT_EQ(Camera::main(e), nullptr);
    Camera& first = rendertest::MakeCamera(e, {}, Quaternion::identity(), 60, "first");
    Camera& tagged = rendertest::MakeCamera(e, {}, Quaternion::identity(), 60, "tagged");
    EXPECT_EQ(Camera::main(e), &first);
    tagged.gameObject().set_tag("MainCamera");
    EXPECT_EQ(Camera::main(e), &tagged);
    // The tag counts only on an enabled camera, so the untagged one takes over.
    tagged.set_enabled(false);
    EXPECT_EQ(Camera::main(e), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(e), nullptr);
    tagged.set_enabled(true);
    EXPECT_EQ(Camera::main(e), &tagged);
    // The first camera's object is still inactive, so the list holds just the tagged one.
    EXPECT_EQ(Camera::allCameras(e).size(), 1u);
    e.Destroy(tagged.gameObject());
    e.Step(0.016f);
    EXPECT_EQ(Camera::main(e), nullptr);
}

TEST(RenderCamera, WorldLabelFollowsItsTargetAndHidesBehindTheCamera) {
    Engine e;
    Camera& cam = rendertest::MakeCamera(e, {}, Quaternion::identity(), 90.0f);
    cam.gameObject().set_tag("MainCamera");
    // This overload finds the main camera itself, where the others are given one. The result is an
    // optional that stays empty when there is nothing to show.
    const auto ahead = engine::WorldLabel::ScreenPosition(e, {0, 0, 10});
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->x, 270.0f, 1e-3f);
    EXPECT_NEAR(ahead->y, 480.0f, 1e-3f);
    EXPECT_FALSE(engine::WorldLabel::ScreenPosition(cam, {0, 0, -10}));
    EXPECT_FALSE(engine::WorldLabel::ScreenPosition(cam, {3, 0, 0}));  // on the camera plane

    auto& target = e.CreateGameObject("target");
    target.transform().set_position({0, 0, 10});
    // The first offset is in world units and moves the anchor to (0, 5, 10). The second is in
    // pixels and is added after projection.
    engine::WorldLabel label(target.transform(), {0, 5, 0}, {0, 12});
    const auto p = label.ScreenPosition(cam);
    ASSERT_TRUE(p);
    // At fov 90 and depth 10 the half height is 10, so 5 up is half of 480 pixels: 480 + 240 + 12
    // = 732.
    EXPECT_NEAR(p->y, 480.0f + 240.0f + 12.0f, 1e-2f);  // half-way up the top half, plus the nudge
    e.Destroy(target);
    e.Step(0.016f);
    // The label outlives its target here, and must report no position rather than read a destroyed
    // transform.
    EXPECT_FALSE(label.ScreenPosition(cam));

    e.Destroy(cam.gameObject());
    e.Step(0.016f);
    EXPECT_FALSE(engine::WorldLabel::ScreenPosition(e, {0, 0, 10}));  // no camera at all
}

}  // namespace
