// The GL backend drawing real frames. These need a display: they run directly when one is
// there, and GlXvfb.BackendSuite (XvfbRunTest.cpp) runs them under Xvfb otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace {

using engine::Color;
using engine::FrameDrawList;
using engine::GlRenderBackend;
using engine::Matrix4x4;
using engine::MeshDraw;
using engine::PrimitiveMesh;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::Vector3;

// Signed ints rather than bytes, so that Near can subtract them without conversions.
struct Rgb {
    int r, g, b;
};

::testing::AssertionResult Near(const Rgb& got, const Color& want, int tolerance = 3) {
    // The wanted colour is clamped to 0..1 and rounded to bytes, so sums above 1 count as full. A
    // channel of 0.5 becomes 127.5 and rounds to 128; with the default tolerance of 3, readings
    // from 125 to 131 pass.
    const int w[3] = {static_cast<int>(std::lround(std::clamp(want.r, 0.f, 1.f) * 255)),
                      static_cast<int>(std::lround(std::clamp(want.g, 0.f, 1.f) * 255)),
                      static_cast<int>(std::lround(std::clamp(want.b, 0.f, 1.f) * 255))};
    const int g[3] = {got.r, got.g, got.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(g[i] - w[i]) > tolerance)
            return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                                 << w[0] << ", " << w[1] << ", " << w[2] << ")";
    return ::testing::AssertionSuccess();
}

// A hidden window for the GL context, the backend, and pixel reading by GL coordinates.
class GlBackend : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, but TearDown still runs,
    // with whichever pointers are still null. The window has to be open before the backend is
    // made, as the backend draws through the window's GL context.
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display; GlXvfb.BackendSuite runs these under Xvfb";
        engine::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        wo.width = 64;
        wo.height = 64;
        std::string error;
        window_ = engine::SdlWindow::Open(wo, error);
        ASSERT_NE(window_, nullptr) << error;
        backend_ = std::make_unique<GlRenderBackend>();
    }
    void TearDown() override {
        // The backend goes first: its GL objects can only be released while the window's context
        // still exists.
        backend_.reset();
        window_.reset();
    }

    // The camera sits at the origin and looks along +Z. With a 60 degree view, half the height
    // seen at depth z is z * tan(30), about 0.577 z: 1.15 units at depth 2 and 2.31 at depth 4.
    // The sizes and pixel positions in the tests below follow from this. Light and ambient start
    // at black, so a lit mesh stays black until a test sets them.
    static FrameDrawList Frame(int w, int h, bool camera = true) {
        FrameDrawList f;
        f.width = w;
        f.height = h;
        f.hasCamera = camera;
        f.camera.view = Matrix4x4::View({0, 0, 0}, Quaternion::identity());
        // The casts matter: as integers, a 40 by 101 frame would have an aspect of 0.
        f.camera.projection = Matrix4x4::Perspective(60.0f, static_cast<float>(w) / static_cast<float>(h), 0.3f, 100.f);
        // Black sky: blends and tints read straight off the drawn colours.
        f.environment.skyTop = f.environment.skyHorizon = f.environment.skyBottom = Color::black();
        f.environment.ambientSky = Color::black();
        f.environment.lightIntensity = 0.0f;
        return f;
    }

    // Unlit by default, so that the pixel read back is the colour passed in. The model has no
    // rotation; tests that need one replace d.model as a whole, including position and scale.
    static MeshDraw Draw(PrimitiveType type, const Vector3& at, const Color& color, bool unlit = true,
                         const Vector3& scale = Vector3::one()) {
        MeshDraw d;
        d.mesh = PrimitiveMesh::Get(type);
        d.model = Matrix4x4::TRS(at, Quaternion::identity(), scale);
        d.color = color;
        d.unlit = unlit;
        return d;
    }

    // Replaces rgba_, width_ and height_ with the new frame, so At refers to the latest Render.
    // The function is void because ASSERT_TRUE returns from it.
    void Render(const FrameDrawList& f) {
        backend_->Render(f);
        ASSERT_TRUE(backend_->ReadPixels(rgba_, width_, height_));
    }

    // x from the left, y from the bottom, as GL and the screen-point helpers count.
    Rgb At(int x, int y) const {
        // The buffer has its top row first, so y is flipped. In a frame 60 wide and 80 high, At(0,
        // 0) reads row 79, which starts at byte 79 * 60 * 4 = 18960. There is no bounds check: x
        // and y must lie inside the last frame.
        const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(x)) *
                              4;
        return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
    }

    // Declared before backend_, so that even without TearDown the backend would be destroyed
    // before the window.
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<GlRenderBackend> backend_;
    std::vector<std::uint8_t> rgba_;
    int width_ = 0, height_ = 0;
};

TEST_F(GlBackend, NothingToReadBeforeTheFirstFrameThenTheFramesOwnSizeTopRowFirst) {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_FALSE(backend_->ReadPixels(px, w, h));

    FrameDrawList f = Frame(60, 80, false);
    // Only the far corner is set; the near one keeps its default, and the check on the last row
    // expects the quad to reach the frame's corner pixel.
    engine::QuadDraw q;
    q.x1 = 10;
    q.y1 = 10;
    q.color = Color::red();
    f.overlay.push_back(q);
    Render(f);
    EXPECT_EQ(width_, 60);
    EXPECT_EQ(height_, 80);
    // Fatal, because the fixed offsets below would otherwise read outside the buffer.
    ASSERT_EQ(rgba_.size(), 60u * 80u * 4u);
    // The quad sits at the bottom-left, so it is in the last rows of the buffer.
    const std::size_t lastRow = (79u * 60u) * 4u;
    EXPECT_EQ(rgba_[lastRow], 255);
    // The first pixel is the top-left one, far from the quad, so its red is 0 while its alpha must
    // still be 255.
    EXPECT_EQ(rgba_[0], 0);
    EXPECT_EQ(rgba_[3], 255) << "screenshots are opaque";

    // A smaller frame after a larger one: the size read back has to follow the latest frame.
    Render(Frame(30, 20, false));
    EXPECT_EQ(width_, 30);
    EXPECT_EQ(height_, 20);
}

TEST_F(GlBackend, SkyIsAGradientFromTopThroughHorizonToBottom) {
    // An odd height gives an exact middle: row 50 has 50 rows below it and 50 above, so it must
    // show the pure horizon colour.
    FrameDrawList f = Frame(40, 101, false);
    f.environment.skyTop = Color(0, 0, 1);
    f.environment.skyHorizon = Color(1, 1, 1);
    f.environment.skyBottom = Color(0, 1, 0);
    Render(f);
    // The pixel at the edge lies just short of the gradient's end, hence the 0.1 in the other
    // channels and the wide tolerance of 30.
    EXPECT_TRUE(Near(At(20, 100), {0.1f, 0.1f, 1.0f}, 30)) << "top";
    EXPECT_TRUE(Near(At(20, 50), {1, 1, 1}, 4)) << "middle";
    EXPECT_TRUE(Near(At(20, 0), {0.1f, 1.0f, 0.1f}, 30)) << "bottom";

    // With a camera the gradient follows the view: looking level, the horizon is mid-screen;
    // tilted up, the middle of the screen shows sky above the horizon.
    f.hasCamera = true;
    Render(f);
    EXPECT_TRUE(Near(At(20, 50), {1, 1, 1}, 4)) << "level camera, middle";
    // A pitch of -60 turns the camera upwards. The middle must now be mostly the blue of the top
    // colour, with clearly less red than the white horizon.
    f.camera.view = Matrix4x4::View({0, 0, 0}, Quaternion::Euler(-60, 0, 0));
    Render(f);
    const Rgb up = At(20, 50);
    EXPECT_LT(up.r, 120);
    EXPECT_GT(up.b, 200);
}

TEST_F(GlBackend, AWorldPointIsDrawnOnThePixelTheCameraPutsItAt) {
    // Unlike the other tests, this one goes the whole way from scene objects through RenderSystem
    // to the backend, then checks the pixels against Camera::WorldToScreenPoint. Drawing and
    // screen-point maths must agree on position, rotation and aspect, or the small markers are
    // missed.
    engine::Engine engine;
    auto& render = engine.Subsystem<engine::RenderSystem>();
    render.SetScreenSize(320, 200);  // wider than tall: the aspect matters
    // Aliased: the markers are a few pixels across, and each pixel is checked whole.
    engine::GlRenderOptions aliased;
    aliased.smoothEdges = false;
    auto gl = std::make_unique<GlRenderBackend>(GlRenderBackend::PresentSize{}, aliased);
    // Kept because SetBackend takes over the pointer; the reference is good as long as the render
    // system holds this backend.
    GlRenderBackend& backend = *gl;
    render.SetBackend(std::move(gl));
    render.settings().skybox = engine::Skybox::Flat(Color::black());

    engine::GameObject& camObject = engine.CreateGameObject("cam");
    camObject.transform().set_position({0.3f, 1.2f, -4.0f});
    camObject.transform().set_eulerAngles({10.0f, 15.0f, 0.0f});
    engine::Camera& camera = camObject.AddComponent<engine::Camera>();

    const Vector3 points[] = {{0.8f, 0.9f, 2.5f}, {-0.9f, 0.2f, 1.0f}, {2.0f, -0.3f, 5.0f}, {0.5f, 2.0f, 8.0f}};
    std::vector<engine::MeshRenderer*> markers;
    for (const Vector3& p : points) {
        auto& r = engine::MeshRenderer::CreatePrimitive(engine, PrimitiveType::Cube, "marker");
        r.gameObject().transform().set_position(p);
        r.gameObject().transform().set_localScale(Vector3::one() * 0.06f);
        r.material().color = Color::red();
        r.material().unlit = true;
        markers.push_back(&r);
    }
    // One step draws the frame that is read back below.
    engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(backend.ReadPixels(rgba_, width_, height_));
    ASSERT_EQ(width_, 320);
    ASSERT_EQ(height_, 200);
    for (const Vector3& p : points) {
        const Vector3 s = camera.WorldToScreenPoint(p);
        // A point behind the camera could still give plausible x and y, so the depth is checked
        // first.
        ASSERT_GT(s.z, 0.0f);
        // floor gives the pixel that contains the point: 100.7 lies in pixel 100.
        const int x = static_cast<int>(std::floor(s.x)), y = static_cast<int>(std::floor(s.y));
        // The margin of 8 keeps the probes 7 pixels to the right and 7 below inside the buffer,
        // since At does not check its arguments.
        ASSERT_TRUE(x >= 8 && y >= 8 && x < 312 && y < 192) << "keep the markers on screen: " << x << "," << y;
        EXPECT_TRUE(Near(At(x, y), Color::red(), 8)) << "at " << x << "," << y;
        EXPECT_TRUE(Near(At(x + 7, y), Color::black(), 8)) << "beside " << x << "," << y;
        EXPECT_TRUE(Near(At(x, y - 7), Color::black(), 8)) << "below " << x << "," << y;
    }
}

TEST_F(GlBackend, LambertLightAmbientAndEmission) {
    struct Case {
        const char* what;
        // The way the light moves, not the way to the light source: {0, 0, 1} strikes a face that
        // looks towards -Z.
        Vector3 lightTravels;
        float intensity;
        bool trilight;
        bool unlit;
        Color emission;
        Color want;
    };
    // The lit colour is albedo * (ambient + intensity * cosine) + emission, the cosine being 0 for
    // light from behind. At 60 degrees the cosine is 0.5, so the factor is 0.2 + 1.0 * 0.5 = 0.7,
    // and red comes to 0.8 * 0.7 = 0.56, or 143 as a byte.
    const Color albedo(0.8f, 0.6f, 0.4f);
    // The quad faces -Z, towards the camera.
    const Case cases[] = {
        {"unlit shows its colour", {0, 0, 1}, 1.0f, false, true, Color::black(), albedo},
        {"light straight onto the face", {0, 0, 1}, 0.5f, false, false, Color::black(), albedo * 0.5f + albedo * 0.2f},
        {"light from behind: ambient only", {0, 0, -1}, 1.0f, false, false, Color::black(), albedo * 0.2f},
        {"at 60 degrees: half", {0, -0.8660254f, 0.5f}, 1.0f, false, false, Color::black(), albedo * 0.7f},
        {"three-colour ambient on a side face: equator",
         {0, 0, -1},
         1.0f,
         true,
         false,
         Color::black(),
         Color(albedo.r * 0.5f, albedo.g * 0.3f, albedo.b * 0.1f)},
        {"emission on top",
         {0, 0, -1},
         1.0f,
         false,
         false,
         Color(0.1f, 0.2f, 0.3f),
         albedo * 0.2f + Color(0.1f, 0.2f, 0.3f)},
    };
    for (const Case& c : cases) {
        FrameDrawList f = Frame(64, 64);
        f.environment.lightDirection = c.lightTravels;
        f.environment.lightIntensity = c.intensity;
        // With trilight off, this one colour is the ambient for the whole scene. The equator
        // colour below is set in each case too, and must show only when trilight is on.
        f.environment.ambientSky = Color(0.2f, 0.2f, 0.2f);
        f.environment.ambientTrilight = c.trilight;
        f.environment.ambientEquator = Color(0.5f, 0.3f, 0.1f);
        // 3 units wide at depth 2, where the frame shows about 2.3, so the quad fills it.
        MeshDraw d = Draw(PrimitiveType::Quad, {0, 0, 2}, albedo, c.unlit, {3, 3, 1});
        d.emission = c.emission;
        f.meshes.push_back(d);
        Render(f);
        EXPECT_TRUE(Near(At(32, 32), c.want)) << c.what;
    }
}

TEST_F(GlBackend, ThreeColourAmbientTakesTheSkyFromAboveAndTheGroundFromBelow) {
    FrameDrawList f = Frame(64, 64);
    f.camera.view = Matrix4x4::View({0, 3, 0}, Quaternion::Euler(90, 0, 0));  // looking down
    f.environment.ambientTrilight = true;
    // One pure channel for each ambient colour, so the pixel tells directly which of them was
    // used.
    f.environment.ambientSky = Color(0.0f, 0.0f, 1.0f);
    f.environment.ambientEquator = Color(0.0f, 1.0f, 0.0f);
    f.environment.ambientGround = Color(1.0f, 0.0f, 0.0f);
    f.meshes.push_back(Draw(PrimitiveType::Plane, {0, 0, 0}, Color::white(), false));
    Render(f);
    EXPECT_TRUE(Near(At(32, 32), Color(0, 0, 1))) << "an upward face sees the sky";

    f.camera.view = Matrix4x4::View({0, -3, 0}, Quaternion::Euler(-90, 0, 0));  // looking up at its back
    // The plane is turned over so that its front faces the camera below it. Unturned it would show
    // its back, and back faces are culled.
    f.meshes[0].model = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(180, 0, 0), Vector3::one());
    Render(f);
    EXPECT_TRUE(Near(At(32, 32), Color(1, 0, 0))) << "a downward face sees the ground";
}

TEST_F(GlBackend, LinearFogByDepthFromTheCamera) {
    struct Case {
        float depth;
        // Rises in a straight line from fogStart to fogEnd and is held at 0 and 1 outside: depth
        // 30 gives (30 - 10) / (50 - 10) = 0.5.
        float fogged;  // share of fog colour
    };
    const Case cases[] = {{5, 0}, {10, 0}, {30, 0.5f}, {50, 1}, {80, 1}};
    for (const Case& c : cases) {
        FrameDrawList f = Frame(64, 64);
        f.environment.fog = true;
        f.environment.fogColor = Color(0.2f, 0.4f, 1.0f);
        f.environment.fogStart = 10;
        f.environment.fogEnd = 50;
        // Growing with depth keeps the quad filling the frame: its half-size equals the depth,
        // while the view's half-height is only 0.577 of it. The farthest case, 80, still lies
        // within the far plane at 100.
        const float size = c.depth * 2.0f;
        f.meshes.push_back(Draw(PrimitiveType::Quad, {0, 0, c.depth}, Color(1, 0.2f, 0), true, {size, size, 1}));
        Render(f);
        EXPECT_TRUE(Near(At(32, 32), Color::Lerp(Color(1, 0.2f, 0), f.environment.fogColor, c.fogged))) << c.depth;
    }
}

TEST_F(GlBackend, TransparentMeshesBlendFromTheFarthestToTheNearest) {
    FrameDrawList f = Frame(64, 64);
    MeshDraw nearRed = Draw(PrimitiveType::Quad, {0, 0, 5}, Color(1, 0, 0, 0.5f), true, {20, 20, 1});
    MeshDraw farBlue = Draw(PrimitiveType::Quad, {0, 0, 10}, Color(0, 0, 1, 0.5f), true, {40, 40, 1});
    nearRed.transparent = farBlue.transparent = true;
    // Listed near first: drawn in that order the blue would end up on top.
    f.meshes = {nearRed, farBlue};
    Render(f);
    // Blue over black leaves (0, 0, 0.5); red over that at half alpha gives (0.5, 0, 0.25). The
    // reverse order would give (0.25, 0, 0.5).
    EXPECT_TRUE(Near(At(32, 32), Color(0.5f, 0, 0.25f)));

    // An opaque mesh in front hides them whatever the order in the list.
    f.meshes.push_back(Draw(PrimitiveType::Quad, {0, 0, 3}, Color::green(), true, {1, 1, 1}));
    // The green quad comes last in the list but is nearest, so the depth test has to reject both
    // transparent quads behind it.
    Render(f);
    EXPECT_TRUE(Near(At(32, 32), Color::green()));
}

TEST_F(GlBackend, MirroredModelsAreNotCulledAway) {
    FrameDrawList f = Frame(64, 64);
    // A scale of -1 along X reverses the winding of the triangles, which is what culling goes by.
    f.meshes.push_back(Draw(PrimitiveType::Cube, {0, 0, 4}, Color::green(), true, {-1, 1, 1}));
    Render(f);
    EXPECT_TRUE(Near(At(32, 32), Color::green()));
    // And a back face alone is culled: the quad seen from behind draws nothing.
    f.meshes = {Draw(PrimitiveType::Quad, {0, 0, 4}, Color::green(), true)};
    // Replaces the whole model: same place, but turned half round so that only its back faces the
    // camera.
    f.meshes[0].model = Matrix4x4::TRS({0, 0, 4}, Quaternion::Euler(0, 180, 0), Vector3::one());
    Render(f);
    EXPECT_TRUE(Near(At(32, 32), Color::black()));
}

TEST_F(GlBackend, OutlineIsARingAroundTheSilhouetteAlsoThroughWhatHidesIt) {
    const Color box(0.2f, 0.4f, 0.9f), ring(1.0f, 0.9f, 0.1f), wall(0.5f, 0.5f, 0.5f);
    FrameDrawList f = Frame(200, 200);
    MeshDraw d = Draw(PrimitiveType::Cube, {0, 0, 5}, box);
    d.outline = true;
    d.outlineColor = ring;
    // In pixels. The cube's front face lies at depth 4.5, so its half-width is 0.5 / (4.5 * 0.577)
    // * 100 = 19.2 pixels. The ring on the right runs from about 119 to 127: the probe at 122 hits
    // it and the one at 135 is clear of it.
    d.outlineWidth = 8.0f;
    f.meshes.push_back(d);
    Render(f);
    // The front face spans 100 +- 19.2 pixels.
    EXPECT_TRUE(Near(At(100, 100), box)) << "inside";
    EXPECT_TRUE(Near(At(122, 100), ring)) << "just right of the edge";
    EXPECT_TRUE(Near(At(77, 100), ring)) << "just left of the edge";
    EXPECT_TRUE(Near(At(100, 122), ring)) << "just above";
    EXPECT_TRUE(Near(At(135, 100), Color::black())) << "well outside";

    f.meshes[0].outline = false;
    Render(f);
    EXPECT_TRUE(Near(At(122, 100), Color::black())) << "no outline, no ring";

    // A wall in front: the ring shows through it, the hidden inside does not.
    f.meshes[0].outline = true;
    // 10 units wide at depth 2, the wall covers the whole frame and is nearer than the cube.
    f.meshes.push_back(Draw(PrimitiveType::Quad, {0, 0, 2}, wall, true, {10, 10, 1}));
    Render(f);
    EXPECT_TRUE(Near(At(100, 100), wall)) << "inside, behind the wall";
    EXPECT_TRUE(Near(At(122, 100), ring)) << "ring through the wall";
    EXPECT_TRUE(Near(At(135, 100), wall)) << "wall beyond the ring";
}

TEST_F(GlBackend, ColourGradingMultipliesTheSceneButNotTheOverlay) {
    FrameDrawList f = Frame(64, 64);
    f.meshes.push_back(Draw(PrimitiveType::Quad, {0, 0, 2}, Color(0.8f, 0.8f, 0.8f), true, {5, 5, 1}));
    engine::QuadDraw q;
    q.x1 = 8;
    q.y1 = 8;
    f.overlay.push_back(q);
    f.environment.grading = true;
    // Multiplied channel by channel: 0.8 * (0.5, 1, 0.25) = (0.4, 0.8, 0.2). The overlay quad
    // keeps its default white, so a tint on it would show at once.
    f.environment.gradingTint = Color(0.5f, 1.0f, 0.25f);
    Render(f);
    EXPECT_TRUE(Near(At(32, 32), Color(0.4f, 0.8f, 0.2f)));
    EXPECT_TRUE(Near(At(4, 4), Color::white())) << "UI on top is not tinted";
    f.environment.grading = false;
    Render(f);
    EXPECT_TRUE(Near(At(32, 32), Color(0.8f, 0.8f, 0.8f)));
}

TEST_F(GlBackend, LinesAndParticlesFaceTheCamera) {
    FrameDrawList f = Frame(100, 100);
    engine::LineDraw line;
    // At depth 5 half the view is 2.89 units wide, so a line from -3 to 3 crosses the whole frame.
    // Its width of 0.2 is about 3.5 pixels, which leaves the probe 6 pixels above the centre
    // black.
    line.points = {{-3, 0, 5}, {3, 0, 5}};
    line.width = 0.2f;
    line.startColor = line.endColor = Color(1, 0.5f, 0);
    f.lines.push_back(line);
    engine::ParticleDraw p;
    p.position = {0, 1.5f, 5};
    p.size = 1.0f;
    p.color = Color(0, 1, 1);
    f.particles.push_back(p);
    Render(f);
    EXPECT_TRUE(Near(At(50, 50), Color(1, 0.5f, 0))) << "line through the centre";
    EXPECT_TRUE(Near(At(50, 56), Color::black())) << "line is thin";
    // The particle is 1 unit across at 5 units: about 17 pixels; a round spot inside its square.
    const Vector3 c = f.camera.projection.MultiplyPoint(p.position);
    const int px = static_cast<int>((c.x + 1) * 50), py = static_cast<int>((c.y + 1) * 50);
    EXPECT_TRUE(Near(At(px, py), Color(0, 1, 1))) << "particle centre";
    // An offset of 7 in both directions is 9.9 pixels from the centre: outside the spot's radius
    // of about 8.7, yet inside the square, whose half-side is the same 8.7.
    EXPECT_TRUE(Near(At(px + 7, py + 7), Color::black(), 20)) << "the square's corner is outside the spot";
}

TEST_F(GlBackend, OverlayBlendsClipsAndSamplesTexturesTheRightWayUp) {
    FrameDrawList f = Frame(100, 100, false);
    engine::QuadDraw half;
    half.x0 = 0;
    half.y0 = 0;
    half.x1 = 100;
    half.y1 = 10;
    half.color = Color(1, 0, 0, 0.5f);
    f.overlay.push_back(half);

    engine::QuadDraw clipped;
    // The strip spans the full width, but its clip lets only x from 40 to 60 through: 50 is green,
    // while 30 and 70 stay black.
    clipped.x0 = 0;
    clipped.y0 = 20;
    clipped.x1 = 100;
    clipped.y1 = 30;
    clipped.color = Color::green();
    clipped.clip = true;
    clipped.clipX0 = 40;
    clipped.clipX1 = 60;
    clipped.clipY0 = 0;
    clipped.clipY1 = 100;
    f.overlay.push_back(clipped);

    auto tex = std::make_shared<engine::Texture>(2, 2);
    // Nearest filtering keeps the four texels apart. Drawn 40 by 40, each fills a 20 by 20 block,
    // and the probes sit in the middle of the blocks.
    tex->set_filter(engine::Texture::Filter::Nearest);
    tex->SetPixel(0, 0, Color::red());    // bottom-left
    tex->SetPixel(1, 0, Color::green());  // bottom-right
    tex->SetPixel(0, 1, Color::blue());   // top-left
    tex->SetPixel(1, 1, Color::white());
    engine::QuadDraw image;
    image.x0 = 0;
    image.y0 = 40;
    image.x1 = 40;
    image.y1 = 80;
    image.texture = tex;
    f.overlay.push_back(image);
    Render(f);

    EXPECT_TRUE(Near(At(50, 5), Color(0.5f, 0, 0))) << "half alpha over black";
    EXPECT_TRUE(Near(At(50, 25), Color::green())) << "inside the clip";
    EXPECT_TRUE(Near(At(30, 25), Color::black())) << "outside the clip";
    EXPECT_TRUE(Near(At(70, 25), Color::black())) << "outside the clip";
    EXPECT_TRUE(Near(At(10, 50), Color::red())) << "texture bottom-left";
    EXPECT_TRUE(Near(At(30, 50), Color::green())) << "texture bottom-right";
    EXPECT_TRUE(Near(At(10, 70), Color::blue())) << "texture top-left";
    EXPECT_TRUE(Near(At(30, 70), Color::white())) << "texture top-right";

    // Drawn again unchanged: no new upload. Edited: uploaded once more and shown.
    const auto uploads = backend_->stats().textureUploads;
    Render(f);
    EXPECT_EQ(backend_->stats().textureUploads, uploads);
    // Two frames follow the edit but only one upload may be added, so the second must reuse the
    // edited copy.
    tex->SetPixel(0, 0, Color::magenta());
    Render(f);
    Render(f);
    EXPECT_EQ(backend_->stats().textureUploads, uploads + 1);
    EXPECT_TRUE(Near(At(10, 50), Color::magenta()));

    // Once nobody holds the texture, its GPU copy goes.
    image.texture.reset();
    f.overlay.pop_back();
    tex.reset();
    Render(f);
    EXPECT_EQ(backend_->stats().texturesCached, 0u);
}

// A one-byte texture (how font atlases are kept) is its bytes as alpha over white, tinted by
// the quad, and an edit to it shows once drawn again.
TEST_F(GlBackend, AlphaOnlyTextureDrawsAsWhiteCoverageTintedByTheQuad) {
    FrameDrawList f = Frame(100, 100, false);
    auto atlas = std::make_shared<engine::Texture>(2, 1, engine::Texture::Format::Alpha8);
    atlas->set_filter(engine::Texture::Filter::Nearest);
    // The colour part is zero on purpose: only alpha is kept, and the texel must still draw as the
    // quad's yellow, not black.
    atlas->SetPixel(0, 0, Color(0, 0, 0, 1.0f));
    atlas->SetPixel(1, 0, Color(0, 0, 0, 0.5f));
    engine::QuadDraw glyphs;
    glyphs.x0 = 0;
    glyphs.y0 = 0;
    glyphs.x1 = 100;
    glyphs.y1 = 100;
    glyphs.texture = atlas;
    glyphs.color = Color(1, 1, 0, 1);
    f.overlay.push_back(glyphs);
    Render(f);
    EXPECT_TRUE(Near(At(25, 50), Color(1, 1, 0))) << "full coverage: the quad's colour";
    EXPECT_TRUE(Near(At(75, 50), Color(0.5f, 0.5f, 0))) << "half coverage over black";

    // The same texture object is edited after it was drawn, so a copy kept on the GPU has to be
    // refreshed.
    atlas->SetPixel(1, 0, Color(0, 0, 0, 0.0f));
    Render(f);
    EXPECT_TRUE(Near(At(75, 50), Color::black())) << "edited to no coverage";
    EXPECT_TRUE(Near(At(25, 50), Color(1, 1, 0)));
}

TEST_F(GlBackend, MeshesAreUploadedOncePerVersionAndFreedWhenGone) {
    // Build instead of the Get used by Draw: this test edits the mesh and must be able to drop its
    // last reference.
    auto mesh = PrimitiveMesh::Build(PrimitiveType::Cube);
    FrameDrawList f = Frame(64, 64);
    MeshDraw d = Draw(PrimitiveType::Cube, {0, 0, 4}, Color::green());
    d.mesh = mesh;
    // Two draws of one mesh over three frames make six draws, but may add only one upload.
    f.meshes = {d, d};
    const auto before = backend_->stats().meshUploads;
    for (int i = 0; i < 3; ++i) Render(f);
    EXPECT_EQ(backend_->stats().meshUploads, before + 1);
    EXPECT_TRUE(Near(At(32, 32), Color::green()));

    // Move the vertices aside (still in view): a new version, uploaded again and drawn where
    // they now are.
    std::vector<Vector3> moved = mesh->vertices();
    // The cube now spans x from 1 to 2. At its front face, depth 3.5, the view reaches about 2.0
    // to each side, so the cube is still partly in view but no longer covers the centre.
    for (Vector3& v : moved) v.x += 1.5f;
    mesh->set_vertices(std::move(moved));
    Render(f);
    EXPECT_EQ(backend_->stats().meshUploads, before + 2);
    EXPECT_TRUE(Near(At(32, 32), Color::black()));

    // Compared by difference, because the cache may hold other meshes besides this one.
    const auto cached = backend_->stats().meshesCached;
    f.meshes.clear();
    // d holds a reference of its own next to those in the list and in mesh, and the GPU copy goes
    // only when the last one is gone.
    d.mesh.reset();
    mesh.reset();
    Render(f);
    EXPECT_EQ(backend_->stats().meshesCached, cached - 1);
}

}  // namespace

// Pixels of a frame that are neither background nor fill: the blend along smoothed edges.
int PartlyCoveredPixels(const std::vector<std::uint8_t>& rgba) {
    // Looks at the red channel alone, which is enough for the white-on-black frames it is used
    // with. Values up to 20 count as background and from 235 up as fill.
    int partial = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] > 20 && rgba[i] < 235) ++partial;
    return partial;
}

TEST_F(GlBackend, EdgesAreSmoothedByThePassOrByMultisamplingUnlessBothAreOff) {
    // pass and samples go into the backend's options; smooth says whether blended edge pixels must
    // then appear.
    struct Case {
        const char* what;
        bool pass;
        int samples;
        bool smooth;
    };
    const Case cases[] = {
        {"the smoothing pass (the default)", true, 0, true},
        {"multisampling", false, 4, true},
        {"one sample is none", false, 1, false},
        {"neither", false, 0, false},
    };
    // The options are fixed when a backend is built, so each case gets its own, drawing in the
    // context of the fixture's window.
    for (const Case& c : cases) {
        engine::GlRenderOptions options;
        options.smoothEdges = c.pass;
        options.samples = c.samples;
        GlRenderBackend backend({}, options);
        FrameDrawList f = Frame(64, 64);
        // A white square turned on the screen: every one of its edges is slanted.
        MeshDraw d = Draw(PrimitiveType::Quad, {0, 0, 4}, Color::white(), true, {2, 2, 1});
        // Replaces the model made by Draw, so position and scale are given again along with the 20
        // degree turn.
        d.model = Matrix4x4::TRS({0, 0, 4}, Quaternion::Euler(0, 0, 20), {2, 2, 1});
        f.meshes.push_back(d);
        backend.Render(f);
        ASSERT_TRUE(backend.ReadPixels(rgba_, width_, height_));
        EXPECT_EQ(backend.stats().smoothed, c.pass) << c.what;
        // A single sample is no multisampling and must be reported as 0, the same as when none was
        // asked for.
        EXPECT_EQ(backend.stats().samples, c.samples > 1 ? c.samples : 0) << c.what;
        // The square's sides are about 27.7 pixels long, which makes an outline of some 111
        // pixels. Over 60 blended pixels therefore means that the edges as a whole are smoothed,
        // not just the corners.
        if (c.smooth)
            EXPECT_GT(PartlyCoveredPixels(rgba_), 60) << c.what << ": the square's edges blend into the background";
        else
            EXPECT_EQ(PartlyCoveredPixels(rgba_), 0) << c.what << ": stair steps, every pixel is in or out";
        // Inside and outside the square stay what they are.
        EXPECT_TRUE(Near(At(32, 32), Color::white())) << c.what;
        EXPECT_TRUE(Near(At(2, 2), Color::black())) << c.what;
    }
}

TEST_F(GlBackend, SmoothingLeavesGentleGradientsStraightEdgesAndTheFramesBorderAsDrawn) {
    // A gentle sky and a white stripe running the frame's full height: nothing slants, so the
    // smoothed frame is the plain one, down to the first and last rows and columns.
    FrameDrawList f = Frame(64, 64);
    f.environment.skyTop = Color(0.2f, 0.5f, 0.9f);
    f.environment.skyHorizon = Color(0.2f, 0.45f, 0.85f);
    f.environment.skyBottom = Color(0.1f, 0.4f, 0.8f);
    // 20 units high where the view shows 4.6, so the stripe runs out of the frame at both ends and
    // has only its two upright edges in view.
    f.meshes.push_back(Draw(PrimitiveType::Quad, {0, 0, 4}, Color::white(), true, {1.5f, 20, 1}));
    std::vector<std::vector<std::uint8_t>> frames;
    for (bool smooth : {false, true}) {
        engine::GlRenderOptions options;
        options.smoothEdges = smooth;
        GlRenderBackend backend({}, options);
        backend.Render(f);
        ASSERT_TRUE(backend.ReadPixels(rgba_, width_, height_));
        EXPECT_EQ(backend.stats().smoothed, smooth);
        // A copy, since the next round overwrites rgba_. The plain frame lands at index 0 and the
        // smoothed one at index 1.
        frames.push_back(rgba_);
    }
    int differ = 0;
    // A difference of one step in a byte is let through as rounding; anything larger counts.
    for (std::size_t i = 0; i < rgba_.size(); ++i)
        if (std::abs(frames[0][i] - frames[1][i]) > 1) ++differ;
    EXPECT_EQ(differ, 0);
    // The stripe is there, with sky either side.
    EXPECT_TRUE(Near(At(32, 0), Color::white()));
    EXPECT_TRUE(Near(At(32, 63), Color::white()));
    // Even with a tolerance of 60 the sky must not pass for white: its red is at most 0.2, or 51.
    EXPECT_FALSE(Near(At(0, 32), Color::white(), 60));
    EXPECT_FALSE(Near(At(63, 32), Color::white(), 60));
}

TEST_F(GlBackend, AFrameOfTheWindowsSizeIsDrawnStraightIntoTheWindowAndReadsTheSame) {
    // Tells a backend the size of the window it presents to. The off-screen backend below gets an
    // empty one, which is how it knows of no window.
    const GlRenderBackend::PresentSize windowSize = [this](int& w, int& h) {
        const engine::PixelSize s = window_->drawableSize();
        w = s.width;
        h = s.height;
    };
    const engine::PixelSize size = window_->drawableSize();
    // Exactly the window's drawable size, the condition for drawing straight into it.
    FrameDrawList f = Frame(size.width, size.height);
    f.meshes.push_back(Draw(PrimitiveType::Sphere, {0.3f, 0.2f, 4}, Color(0.9f, 0.3f, 0.1f), false));
    f.meshes.push_back(Draw(PrimitiveType::Cube, {-0.5f, -0.4f, 5}, Color(0.1f, 0.5f, 0.9f), false));
    // Light, an outline and an overlay quad are all in the frame, so the comparison covers these
    // stages and not just plain meshes.
    f.meshes[1].outline = true;
    f.environment.lightIntensity = 1.0f;
    engine::QuadDraw q;
    q.x1 = 10;
    q.y1 = 10;
    f.overlay.push_back(q);

    struct Case {
        const char* what;
        bool smoothEdges;
    };
    for (const Case& c : {Case{"smoothed", true}, Case{"aliased", false}}) {
        engine::GlRenderOptions options;
        options.smoothEdges = c.smoothEdges;
        GlRenderBackend windowed(windowSize, options);
        GlRenderBackend offScreen({}, options);
        windowed.Render(f);
        EXPECT_TRUE(windowed.stats().direct) << c.what << ": the window's buffers allow drawing into it";
        EXPECT_EQ(windowed.stats().smoothed, c.smoothEdges) << c.what;
        std::vector<std::uint8_t> fromWindow;
        int w = 0, h = 0;
        // Read back before the second backend draws, because both share the window's GL context.
        ASSERT_TRUE(windowed.ReadPixels(fromWindow, w, h));
        offScreen.Render(f);
        EXPECT_FALSE(offScreen.stats().direct) << c.what << ": no window to draw into";
        ASSERT_TRUE(offScreen.ReadPixels(rgba_, width_, height_));
        ASSERT_EQ(w, width_);
        ASSERT_EQ(h, height_);
        int differ = 0;
        // The sizes were asserted equal, so one index fits both buffers. No slack is given here:
        // both routes must produce the same bytes.
        for (std::size_t i = 0; i < rgba_.size(); ++i)
            if (rgba_[i] != fromWindow[i]) ++differ;
        EXPECT_EQ(differ, 0) << c.what << ": the window shows what the off-screen frame holds";
    }

    GlRenderBackend smooth(windowSize);
    std::vector<std::uint8_t> fromWindow;
    int w = 0, h = 0;
    // Another size goes off screen and is scaled into the window.
    smooth.Render(Frame(size.width / 2, size.height / 2));
    EXPECT_FALSE(smooth.stats().direct);
    ASSERT_TRUE(smooth.ReadPixels(fromWindow, w, h));
    EXPECT_EQ(w, size.width / 2);
}

TEST_F(GlBackend, MeshesOutsideTheViewAreNotDrawnAndTheSkyFillsOnlyWhatNothingCovers) {
    FrameDrawList f = Frame(64, 64);
    // One colour for the whole sky, so that any uncovered pixel can be checked against it wherever
    // it lies.
    f.environment.skyTop = f.environment.skyHorizon = f.environment.skyBottom = Color(0.2f, 0.6f, 1.0f);
    f.meshes.push_back(Draw(PrimitiveType::Cube, {0, 0, 4}, Color::red()));
    f.meshes.push_back(Draw(PrimitiveType::Cube, {0, 0, -4}, Color::green()));  // behind the camera
    f.meshes.push_back(Draw(PrimitiveType::Cube, {50, 0, 4}, Color::green()));  // far to the right
    Render(f);
    const engine::GlRenderStats s = backend_->stats();
    EXPECT_EQ(s.culled, 2u);
    // The two culled cubes must not add a call.
    EXPECT_EQ(s.drawCalls, 3) << "the cube, the sky and the smoothing pass";
    EXPECT_TRUE(Near(At(32, 32), Color::red()));
    // Near two opposite corners, where no cube reaches: the cube's front face covers only the
    // middle of the frame.
    EXPECT_TRUE(Near(At(2, 2), Color(0.2f, 0.6f, 1.0f)));
    EXPECT_TRUE(Near(At(61, 61), Color(0.2f, 0.6f, 1.0f)));
}

TEST_F(GlBackend, EachShaderVariantShadesWithExactlyTheFeaturesItIsBuiltFor) {
    // Every mix of texture, light, fog and three-colour ambient: each is its own compiled
    // shader, and each must come out as the plain formula says.
    const Color albedo(0.8f, 0.6f, 0.4f), texel(0.5f, 1.0f, 0.75f), emission(0.05f, 0.1f, 0.0f);
    const Color sky(0.2f, 0.2f, 0.2f), equator(0.5f, 0.3f, 0.1f), fogColor(0.1f, 0.3f, 0.9f);
    // A single texel, so the sampled colour is the same wherever on the quad it is read.
    auto tex = std::make_shared<engine::Texture>(1, 1);
    tex->SetPixel(0, 0, texel);
    // Each bit switches one feature, so 0 to 15 runs through all the mixes. For example, 5 is
    // binary 0101: textured and fogged, but unlit and with plain ambient.
    for (int features = 0; features < 16; ++features) {
        const bool textured = features & 1, lit = features & 2, fog = features & 4, trilight = features & 8;
        FrameDrawList f = Frame(64, 64);
        f.environment.lightDirection = {0, 0, 1};  // straight onto the quad
        f.environment.lightIntensity = 0.5f;
        f.environment.ambientSky = sky;
        f.environment.ambientEquator = equator;  // what a face looking sideways gets
        f.environment.ambientTrilight = trilight;
        f.environment.fog = fog;
        f.environment.fogColor = fogColor;
        f.environment.fogStart = 0;
        f.environment.fogEnd = 4;  // the quad at depth 2: half fog
        MeshDraw d = Draw(PrimitiveType::Quad, {0, 0, 2}, albedo, !lit, {3, 3, 1});
        d.emission = emission;
        if (textured) d.texture = tex;
        f.meshes.push_back(d);
        Render(f);

        // Builds the expected colour in the shader's order: texture, light, emission, fog. With
        // all four features on, red goes 0.8 * 0.5 = 0.4, times (0.5 + 0.5) stays 0.4, plus 0.05
        // is 0.45, and halfway to the fog's 0.1 is 0.275, or 70 as a byte.
        Color want = textured ? Color(albedo.r * texel.r, albedo.g * texel.g, albedo.b * texel.b) : albedo;
        if (lit) {
            // Matters only for lit meshes: an unlit one must look the same with three-colour
            // ambient on or off.
            const Color ambient = trilight ? equator : sky;
            want = Color(want.r * (ambient.r + 0.5f), want.g * (ambient.g + 0.5f), want.b * (ambient.b + 0.5f));
        }
        // Added to unlit meshes as well, after the light so that it is not dimmed, and before the
        // fog so that distance still hides it.
        want = want + emission;
        if (fog) want = Color::Lerp(want, fogColor, 0.5f);
        EXPECT_TRUE(Near(At(32, 32), want))
            << "textured " << textured << ", lit " << lit << ", fog " << fog << ", three-colour ambient " << trilight;
    }
}
