/*
 * Steps a real engine against the null backend and compares the recorded draw list with the scene
 * that produced it: meshes, lines, outline rings, environment and overlay quads. Components and
 * render settings are changed first, a step turns that state into a FrameDrawList, and the checks
 * then read the list back. A change therefore shows in the list only after a further step. The
 * last test swaps in a backend of its own to contrast a list gathered on demand with one handed
 * over in each frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::RenderSystem;
using engine::Vector3;

// Advances one 16 ms frame, then reads the list from the null backend. The result is a reference
// into the backend, whose contents a later step replaces, so finish checking it before stepping
// again or copy it with plain auto, as the outline and environment tests do.
const engine::FrameDrawList& Frame(Engine& e) {
    e.Step(0.016f);
    return rendertest::NullBackend(e).lastFrame();
}

// Looks a component up by address in the source field of the mesh draws. The parameter is an
// untyped pointer, so neither the mesh nor the object's name plays a part in the match.
bool Drawn(const engine::FrameDrawList& f, const void* renderer) {
    for (const auto& m : f.meshes)
        if (m.source == renderer) return true;
    return false;
}

// Sets up a separate reason for exclusion on each object but "plain", so a failing check points at
// one rule. The later frames lift those reasons again and expect the renderers to come back.
TEST(RenderDrawList, OnlyEnabledActiveRenderersOnVisibleLayersAreDrawn) {
    Engine e;
    auto& cam = rendertest::MakeCamera(e, {0, 0, -10});
    auto& plain = MeshRenderer::CreatePrimitive(e, PrimitiveType::Cube, "plain");
    auto& hidden = MeshRenderer::CreatePrimitive(e, PrimitiveType::Sphere, "hidden");
    auto& disabled = MeshRenderer::CreatePrimitive(e, PrimitiveType::Capsule, "disabled");
    auto& parent = e.CreateGameObject("parent");
    auto& child = MeshRenderer::CreatePrimitive(e, PrimitiveType::Cylinder, "child", &parent.transform());
    auto& doomed = MeshRenderer::CreatePrimitive(e, PrimitiveType::Cone, "doomed");
    // Added by hand and not through CreatePrimitive, so it has no mesh. It stays enabled, active
    // and on a visible layer, which leaves the absent mesh as the sole reason it is not drawn.
    auto& meshless = e.CreateGameObject("meshless").AddComponent<MeshRenderer>();
    hidden.gameObject().set_layer(8);
    disabled.set_enabled(false);
    // Only the parent is switched off; the child's own flag is untouched. The child must still
    // vanish, because being active depends on the whole chain of parents.
    parent.SetActive(false);
    e.Destroy(doomed.gameObject());
    // Layer n is bit n of the mask. Inverting 1 << 8 clears bit 8 alone, so layer 0, where the
    // other objects stay, remains visible and only "hidden" is masked out.
    cam.set_cullingMask(~(1 << 8));

    const auto& f = Frame(e);
    EXPECT_TRUE(Drawn(f, &plain));
    EXPECT_FALSE(Drawn(f, &hidden));
    EXPECT_FALSE(Drawn(f, &disabled));
    EXPECT_FALSE(Drawn(f, &child));
    EXPECT_FALSE(Drawn(f, &meshless));
    // The count catches what the checks above cannot: "doomed" is not looked up by address, since
    // its renderer no longer exists after the step. One entry means that only "plain" is left.
    EXPECT_EQ(f.meshes.size(), 1u);  // the doomed one is gone by the end of the frame

    cam.set_cullingMask(1 << 8);  // only layer 8 now
    disabled.set_enabled(true);
    parent.SetActive(true);
    // Enabling a renderer does not override the mask. "disabled" is switched on by now but sits on
    // layer 0, while the mask holds bit 8 alone.
    const auto& g = Frame(e);
    EXPECT_FALSE(Drawn(g, &plain));
    EXPECT_TRUE(Drawn(g, &hidden));
    EXPECT_FALSE(Drawn(g, &disabled));  // default layer 0 is masked out too
    cam.set_cullingMask(~0);
    const auto& h = Frame(e);
    EXPECT_TRUE(Drawn(h, &disabled));
    EXPECT_TRUE(Drawn(h, &child));
    // The four are plain, hidden, disabled and child. "meshless" still has nothing to draw, and
    // "doomed" was destroyed in the first frame.
    EXPECT_EQ(h.meshes.size(), 4u);
}

TEST(RenderDrawList, MeshDrawCarriesTheWorldMatrixMaterialAndLayer) {
    Engine e;
    rendertest::MakeCamera(e, {0, 0, -10});
    auto& parent = e.CreateGameObject("parent");
    // The parent has an offset, a turn and a scale so that leaving out any of them moves the
    // result. The box's local (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about Y to (2,
    // 0, 0) and shifted by (1, 0, 0) to (3, 0, 0).
    parent.transform().SetPositionAndRotation({1, 0, 0}, Quaternion::Euler(0, 90, 0));
    parent.transform().set_localScale({2, 2, 2});
    auto& r = MeshRenderer::CreatePrimitive(e, PrimitiveType::Cube, "box", &parent.transform());
    r.transform().set_localPosition({0, 0, 1});
    r.gameObject().set_layer(3);
    auto mat = std::make_shared<engine::Material>(Color(0.2f, 0.4f, 0.6f), "paint");
    mat->emission = Color(1, 0, 0);
    mat->unlit = true;
    mat->transparent = true;
    r.set_sharedMaterial(mat);

    const auto& f = Frame(e);
    ASSERT_EQ(f.meshes.size(), 1u);
    const auto& d = f.meshes[0];
    EXPECT_EQ(d.mesh, engine::PrimitiveMesh::Get(PrimitiveType::Cube));
    // Local (0, 0, 1) of the box's centre lands where its transform says: (3, 0, 0).
    rendertest::ExpectNear(d.model.MultiplyPoint3x4({0, 0, 0}), r.transform().position());
    rendertest::ExpectNear(d.model.MultiplyPoint3x4({0, 0, 0}), {3, 0, 0});
    // The centre alone would pass with a wrong rotation or scale in the matrix, as the origin is
    // unaffected by both. This point is off centre: (0.5, 0, 0) doubles to (1, 0, 0), turns to (0,
    // 0, -1) and ends at (3, 0, -1).
    rendertest::ExpectNear(d.model.MultiplyPoint3x4({0.5f, 0, 0}), r.transform().TransformPoint({0.5f, 0, 0}));
    EXPECT_EQ(d.color, Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(d.emission, Color(1, 0, 0));
    EXPECT_TRUE(d.unlit);
    EXPECT_TRUE(d.transparent);
    EXPECT_EQ(d.layer, 3);
    // No Outline component sits above this box, so its draw must not be marked.
    EXPECT_FALSE(d.outline);
}

TEST(RenderDrawList, LinesGoInWorldSpace) {
    Engine e;
    rendertest::MakeCamera(e, {0, 0, -10});
    auto& laser = e.CreateGameObject("laser").AddComponent<engine::LineRenderer>();
    // Positions are in world space unless set_useWorldSpace(false) is called, so these points are
    // expected back unchanged.
    laser.SetPositions({{0, 1, 0}, {0, 1, 100}});
    laser.set_width(0.02f);
    laser.set_startColor(Color::red());
    laser.set_endColor(Color(1, 0, 0, 0));
    auto& local = e.CreateGameObject("local").AddComponent<engine::LineRenderer>();
    local.transform().set_position({5, 0, 0});
    local.set_useWorldSpace(false);
    // Makes room for three points before they are set one by one. Point 0 is never assigned and
    // keeps the zero vector, which is why the first expected point below is the object's own
    // position, (5, 0, 0).
    local.set_positionCount(3);
    local.SetPosition(1, {0, 2, 0});
    local.SetPosition(2, {0, 2, 2});
    local.SetPosition(7, {9, 9, 9});  // out of range: ignored
    auto& single = e.CreateGameObject("single").AddComponent<engine::LineRenderer>();
    single.SetPositions({{1, 1, 1}});  // one point: nothing to draw

    const auto& f = Frame(e);
    ASSERT_EQ(f.lines.size(), 2u);
    EXPECT_EQ(f.lines[0].points, (std::vector<Vector3>{{0, 1, 0}, {0, 1, 100}}));
    EXPECT_FLOAT_EQ(f.lines[0].width, 0.02f);
    EXPECT_EQ(f.lines[0].startColor, Color::red());
    EXPECT_EQ(f.lines[0].endColor, Color(1, 0, 0, 0));
    // Local points are moved by the transform at (5, 0, 0): (0, 2, 2) becomes (5, 2, 2). Three
    // points also show that the write to index 7 did not lengthen the line.
    EXPECT_EQ(f.lines[1].points, (std::vector<Vector3>{{5, 0, 0}, {5, 2, 0}, {5, 2, 2}}));

    laser.gameObject().SetActive(false);  // the laser hidden
    EXPECT_EQ(Frame(e).lines.size(), 1u);
}

// Follows one outline through highlight, repeat highlight, removal and disabling. The marks go on
// the renderers below the outlined object, while the ring is a mesh draw of its own.
TEST(RenderDrawList, OutlineMarksItsRenderersAndGrowsItsRingToTheEndScale) {
    Engine e;
    rendertest::MakeCamera(e, {0, 1, -10});
    auto& hider = e.CreateGameObject("hider");
    hider.transform().set_position({2, 0, 5});
    hider.transform().set_localScale({1.5f, 1.5f, 1.5f});
    auto& body = MeshRenderer::CreatePrimitive(e, PrimitiveType::Capsule, "body", &hider.transform());
    // Parented to the body and not to the hider, so the outline has to reach deeper than direct
    // children.
    auto& head = MeshRenderer::CreatePrimitive(e, PrimitiveType::Sphere, "head", &body.transform());
    auto& outline = hider.AddComponent<engine::Outline>();
    outline.set_outlineColor(Color::red());
    outline.set_outlineWidth(6.0f);

    // Plain auto copies the list. The variable is reassigned further down, and the copy does not
    // change when the engine steps in between.
    auto frame = Frame(e);
    for (const auto& m : frame.meshes) EXPECT_FALSE(m.outline);
    EXPECT_EQ(frame.meshes.size(), 2u);  // no ring while not highlighted

    outline.set_highlighted(true);
    EXPECT_FLOAT_EQ(outline.targetRingEndScale(), 1.0f);  // as authored
    // The end scale is an absolute value that the caller adapts to the object's size: 1.0 times
    // the hider's 1.5 gives 1.5.
    outline.set_targetRingEndScale(outline.targetRingEndScale() * hider.transform().localScale().x);
    // 30 steps of 0.016 make 0.48 seconds.
    for (int i = 0; i < 30; ++i) e.Step(0.016f);  // long past the grow time
    frame = rendertest::NullBackend(e).lastFrame();
    ASSERT_EQ(frame.meshes.size(), 3u);
    // The marks are looked up by source, so the order of body and head in the list does not matter
    // here.
    for (const auto* r : {&body, &head}) {
        bool found = false;
        for (const auto& m : frame.meshes)
            if (m.source == r) {
                found = true;
                EXPECT_TRUE(m.outline);
                EXPECT_EQ(m.outlineColor, Color::red());
                EXPECT_FLOAT_EQ(m.outlineWidth, 6.0f);
            }
        EXPECT_TRUE(found);
    }
    // The ring comes after the two scene meshes. Its source is the Outline component and not a
    // MeshRenderer, and it must not be outlined itself.
    const auto& ring = frame.meshes[2];
    EXPECT_EQ(ring.source, &outline);
    EXPECT_EQ(ring.mesh, engine::PrimitiveMesh::Get(PrimitiveType::Ring));
    EXPECT_FALSE(ring.outline);
    // The ring does not take on the hider's own scale in addition. If it did, its scale would be
    // 1.5 x 1.5 = 2.25 and the rim point below would land at x = 3.125 instead of 2.75.
    EXPECT_NEAR(outline.targetRingScale(), 1.5f, 1e-5f);
    // A ring 1 across at scale 1: its rim is 0.75 out at the end scale of 1.5, under the object.
    rendertest::ExpectNear(ring.model.MultiplyPoint3x4({0.5f, 0, 0}), Vector3(2.75f, 0.02f, 5));

    // A second highlight with the cached value does not compound the scale.
    outline.set_highlighted(false);
    outline.set_highlighted(true);
    // Passes the absolute value again. Reading the end scale back and multiplying it once more
    // would give 2.25.
    outline.set_targetRingEndScale(1.0f * 1.5f);
    for (int i = 0; i < 30; ++i) e.Step(0.016f);
    EXPECT_NEAR(outline.targetRingScale(), 1.5f, 1e-5f);

    outline.set_highlighted(false);
    frame = Frame(e);
    EXPECT_EQ(frame.meshes.size(), 2u);
    for (const auto& m : frame.meshes) EXPECT_FALSE(m.outline);

    // Switching the effect off takes the highlight away too; back on, it returns.
    outline.set_highlighted(true);
    // Only the component is switched off; the highlight flag is left set. That is why the marks
    // return after set_enabled(true) with no new call to set_highlighted.
    outline.set_enabled(false);
    frame = Frame(e);
    for (const auto& m : frame.meshes) EXPECT_FALSE(m.outline);
    outline.set_enabled(true);
    frame = Frame(e);
    EXPECT_TRUE(frame.meshes[0].outline);
}

TEST(RenderDrawList, OutlineRingGrowsFromNothingWithAnOvershoot) {
    Engine e;
    rendertest::MakeCamera(e, {0, 1, -10});
    auto& outline = e.CreateGameObject("t").AddComponent<engine::Outline>();
    outline.set_targetRingGrowTime(0.5f);
    outline.set_targetRingEndScale(2.0f);
    outline.set_highlighted(true);
    // Highlighting alone does not show the ring yet; it has not grown at this point, as no step
    // has run.
    EXPECT_FALSE(outline.targetRingVisible());
    float peak = 0.0f;
    // 20 steps of 0.05 cover 1 second, twice the grow time of 0.5. The first half gives about ten
    // samples to catch the overshoot, and the rest shows that the scale stays at its end value.
    for (int i = 0; i < 20; ++i) {
        e.Step(0.05f);
        peak = std::max(peak, outline.targetRingScale());
    }
    EXPECT_GT(peak, 2.0f);  // springs past, then settles
    // Compared almost exactly: once the growth is over, the scale must be the end scale itself and
    // not a value still approaching it.
    EXPECT_FLOAT_EQ(outline.targetRingScale(), 2.0f);
    // The object is still highlighted here, so this shows that the ring can be turned off on its
    // own.
    outline.set_targetRingEnabled(false);
    EXPECT_FALSE(outline.targetRingVisible());
}

TEST(RenderDrawList, EnvironmentCarriesFogAmbientSunAndGrading) {
    Engine e;
    auto& rs = e.Subsystem<RenderSystem>();
    // A reference to the live settings: edits made through it later in the test reach the next
    // frame without a call to apply them.
    auto& s = rs.settings();
    // A flat skybox has one colour, so the top and bottom of the sky must come out equal.
    s.skybox = engine::Skybox::Flat(Color(0.1f, 0.1f, 0.3f));
    s.fog = true;
    s.fogColor = Color(0.7f, 0.7f, 0.8f);
    s.fogStartDistance = 20.0f;
    s.fogEndDistance = 90.0f;
    s.ambientMode = engine::AmbientMode::Trilight;
    s.ambientSkyColor = Color(0.5f, 0.6f, 0.7f);
    s.ambientEquatorColor = Color(0.4f, 0.4f, 0.4f);
    s.ambientGroundColor = Color(0.2f, 0.15f, 0.1f);
    // The weaker light is created first. Picking the first light found would give 0.3, so the 1.2
    // expected below proves that the intensity decides.
    auto& dim = e.CreateGameObject("dim").AddComponent<engine::Light>();
    dim.set_intensity(0.3f);
    auto& sun = e.CreateGameObject("sun").AddComponent<engine::Light>();
    sun.transform().set_rotation(Quaternion::Euler(50, -30, 0));
    sun.set_color(Color(1, 0.95f, 0.9f));
    sun.set_intensity(1.2f);

    auto env = Frame(e).environment;  // no camera: the environment is still there
    EXPECT_EQ(env.skyTop, Color(0.1f, 0.1f, 0.3f));
    EXPECT_EQ(env.skyBottom, Color(0.1f, 0.1f, 0.3f));
    EXPECT_TRUE(env.fog);
    EXPECT_EQ(env.fogColor, Color(0.7f, 0.7f, 0.8f));
    EXPECT_FLOAT_EQ(env.fogStart, 20.0f);
    EXPECT_FLOAT_EQ(env.fogEnd, 90.0f);
    EXPECT_TRUE(env.ambientTrilight);
    EXPECT_EQ(env.ambientGround, Color(0.2f, 0.15f, 0.1f));
    EXPECT_FLOAT_EQ(env.lightIntensity, 1.2f);  // the brightest light
    rendertest::ExpectNear(env.lightDirection, sun.transform().forward());
    EXPECT_FALSE(env.grading);

    // Night: flat dark ambient, the chosen sun dimmed, night vision on.
    s.ambientMode = engine::AmbientMode::Flat;
    s.ambientSkyColor = Color(0.05f, 0.07f, 0.2f);
    // A sun named in the settings wins over the brightest light: 0.3 is expected although the
    // other light still shines at 1.2.
    s.sun = engine::Ref<engine::Light>(dim);
    s.colorGrading = true;
    s.colorGradingTint = Color(0.3f, 1.0f, 0.3f);
    s.fog = false;
    env = Frame(e).environment;
    EXPECT_FALSE(env.ambientTrilight);
    EXPECT_EQ(env.ambientSky, Color(0.05f, 0.07f, 0.2f));
    EXPECT_FLOAT_EQ(env.lightIntensity, 0.3f);
    EXPECT_TRUE(env.grading);
    EXPECT_EQ(env.gradingTint, Color(0.3f, 1.0f, 0.3f));
    EXPECT_FALSE(env.fog);

    // Every light off: no direct light at all.
    dim.set_enabled(false);
    // The two lights go out in different ways, one by disabling the component and one by
    // deactivating its object. The settings still name the first as the sun, so a chosen sun that
    // is disabled must not count either.
    sun.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Frame(e).environment.lightIntensity, 0.0f);
}

TEST(RenderDrawList, OverlayProvidersDrawInOrderUntilRemoved) {
    Engine e;
    auto& rs = e.Subsystem<RenderSystem>();
    // Tags a quad through x0, so that the checks can tell which provider added it.
    auto quad = [](float x) {
        engine::QuadDraw q;
        q.x0 = x;
        return q;
    };
    auto first = rs.AddOverlayProvider([&](engine::FrameDrawList& f) { f.overlay.push_back(quad(1)); });
    // Declared ahead of the lambda, which captures it by reference and needs its own handle. The
    // handle is assigned when AddOverlayProvider returns, before the first frame runs the
    // provider.
    RenderSystem::OverlayHandle second;
    second = rs.AddOverlayProvider([&](engine::FrameDrawList& f) {
        f.overlay.push_back(quad(2));
        rs.RemoveOverlayProvider(second);  // removing itself mid-frame is safe
    });
    // An empty function is refused, and the handle returned for it tests false.
    EXPECT_FALSE(rs.AddOverlayProvider({}));

    auto f = Frame(e);
    // The second provider takes itself off the list while the list is being walked. The quad it
    // pushed beforehand still belongs to this frame; from the next one on, only the first
    // provider's quad remains.
    ASSERT_EQ(f.overlay.size(), 2u);
    EXPECT_FLOAT_EQ(f.overlay[0].x0, 1.0f);
    EXPECT_FLOAT_EQ(f.overlay[1].x0, 2.0f);
    EXPECT_EQ(Frame(e).overlay.size(), 1u);
    EXPECT_TRUE(rs.RemoveOverlayProvider(first));
    // Removing the same handle twice does no harm; the second call reports that nothing was found.
    EXPECT_FALSE(rs.RemoveOverlayProvider(first));
    EXPECT_TRUE(Frame(e).overlay.empty());
}

TEST(RenderDrawList, NullBackendRecordsEveryFrameAndSettingsAreKeptInRange) {
    Engine e;
    auto& rs = e.Subsystem<RenderSystem>();
    EXPECT_STREQ(rs.backend().name(), "null");
    // Both counters go up with each rendered frame, even though nothing has read a frame's
    // contents yet.
    for (int i = 0; i < 5; ++i) e.Step(0.016f);
    EXPECT_EQ(rendertest::NullBackend(e).frameCount(), 5);
    EXPECT_EQ(rs.framesRendered(), 5);
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    // There is no image behind the null backend, so reading pixels must report failure.
    EXPECT_FALSE(rs.backend().ReadPixels(pixels, w, h));

    rs.SetScreenSize(1080, 1920);
    e.Step(0.016f);
    EXPECT_EQ(rendertest::NullBackend(e).lastFrame().width, 1080);
    EXPECT_EQ(rendertest::NullBackend(e).lastFrame().height, 1920);

    rs.set_renderingEnabled(false);
    e.Step(0.016f);
    // Five frames plus the resized one make 6. The step with rendering switched off adds none.
    EXPECT_EQ(rendertest::NullBackend(e).frameCount(), 6);
    rs.set_renderingEnabled(true);

    rs.SetBackend(nullptr);  // back to a fresh null backend
    e.Step(0.016f);
    // The counter belongs to the backend, so the replacement starts again from zero and has seen
    // one frame.
    EXPECT_EQ(rendertest::NullBackend(e).frameCount(), 1);

    EXPECT_EQ(rs.targetFrameRate(), 60);
    rs.set_targetFrameRate(30);
    // The render system passes an accepted rate on to the application, so the two must agree.
    EXPECT_EQ(e.application().targetFrameRate(), 30);
    rs.set_targetFrameRate(45);  // refused
    EXPECT_EQ(rs.targetFrameRate(), 30);
    // The scale is clamped, not refused as the frame rate is: 0.2 rises to 0.5 and 3.0 drops to
    // 1.0, while 0.75 lies inside the range and is kept.
    rs.set_renderScale(0.2f);
    EXPECT_FLOAT_EQ(rs.renderScale(), 0.5f);
    rs.set_renderScale(3.0f);
    EXPECT_FLOAT_EQ(rs.renderScale(), 1.0f);
    rs.set_renderScale(0.75f);
    EXPECT_FLOAT_EQ(rs.renderScale(), 0.75f);
}

}  // namespace

namespace {

// A backend that shows its frames: it is handed a gathered list every frame.
class CountingBackend final : public engine::RenderBackend {
public:
    const char* name() const override { return "counting"; }
    // Stores the number of quads in each list it is given. Nothing here asks for a frame, so a
    // non-zero entry shows that the list was already filled on arrival.
    void Render(const engine::FrameDrawList& frame) override { quads.push_back(frame.overlay.size()); }
    std::vector<std::size_t> quads;
};

}  // namespace

// Nobody looks at the null backend's frames: they are gathered only once read, and from
// the first read on every frame is; the providers' other work runs in every frame.
TEST(RenderDrawList, NullBackendFramesAreGatheredWhenReadAndProvidersStillPrepare) {
    Engine e;
    auto& rs = e.Subsystem<RenderSystem>();
    int draws = 0, skipped = 0;
    // The first callback fills a gathered list, and the second runs in a step whose list is not
    // gathered. Work that has to happen in each frame therefore needs a place in both.
    rs.AddOverlayProvider(
        [&](engine::FrameDrawList& f) {
            ++draws;
            f.overlay.emplace_back();
        },
        [&] { ++skipped; });
    for (int i = 0; i < 3; ++i) e.Step(0.016f);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(skipped, 3);
    EXPECT_EQ(rs.framesRendered(), 3);

    // This read gathers the third frame late. Its step had already called the skip callback, so
    // that frame counts once in draws and once in skipped.
    EXPECT_EQ(rendertest::NullBackend(e).lastFrame().overlay.size(), 1u);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(rs.lastFrame().overlay.size(), 1u);  // read again: not gathered again
    EXPECT_EQ(draws, 1);
    e.Step(0.016f);
    e.Step(0.016f);
    // Two more steps are gathered as they happen, without another read: 1 + 2 = 3 draws, while
    // skipped stays at 3.
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(skipped, 3);

    auto counting = std::make_unique<CountingBackend>();
    // Taken before std::move empties the pointer, since the test reads the counts after handing
    // the backend over.
    CountingBackend& shown = *counting;
    // A second engine starts with no frame ever read, so the reads above cannot be what makes its
    // lists gather.
    Engine other;
    auto& ors = other.Subsystem<RenderSystem>();
    ors.AddOverlayProvider([](engine::FrameDrawList& f) { f.overlay.emplace_back(); });
    ors.SetBackend(std::move(counting));
    other.Step(0.016f);
    other.Step(0.016f);
    EXPECT_EQ(shown.quads, (std::vector<std::size_t>{1, 1}));
}
