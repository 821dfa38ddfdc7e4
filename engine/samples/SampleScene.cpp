/*
 * Builds a small demo scene in code: sky, fog and light, a camera, coloured props, a line, a
 * particle fountain and a figure made of primitives. Load registers a builder under the scene's
 * index and then loads that index; the builder calls Build, which runs the steps in turn. The
 * options choose day or night, the figure's outline and whether the canvas is added. Solid shapes
 * go through one helper that creates a primitive and sets its local transform and colour.
 */
#include "engine/samples/SampleScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/samples/SampleCanvas.h"

namespace engine {
namespace {

// Position, scale and rotation are local to the parent, so the figure's parts are given as offsets
// from its root. The renderer is returned for callers that need more, such as the head's tag.
MeshRenderer& Part(Engine& engine, PrimitiveType type, const char* name, Transform* parent, const Vector3& position,
                   const Vector3& scale, const Color& color, const Vector3& euler = Vector3::zero()) {
    MeshRenderer& r = MeshRenderer::CreatePrimitive(engine, type, name, parent);
    Transform& t = r.gameObject().transform();
    t.set_localPosition(position);
    t.set_localScale(scale);
    t.set_localEulerAngles(euler);
    r.material().color = color;
    return r;
}

void BuildEnvironment(Engine& engine, bool night) {
    RenderSettings& s = engine.Subsystem<RenderSystem>().settings();
    // Shared by the lower sky colours and the fog, so distant ground fades into the skyline
    // instead of ending at a visible edge. Change both together.
    const Color horizon = night ? Color(0.1f, 0.12f, 0.22f) : Color(0.82f, 0.88f, 0.95f);
    s.skybox = night ? Skybox::Gradient({0.02f, 0.03f, 0.1f}, horizon, horizon)
                     : Skybox::Gradient({0.3f, 0.55f, 0.92f}, horizon, horizon);
    s.fog = true;
    s.fogColor = horizon;
    // The camera stands at z -6, so props at z 4.5 to 14 lie 10.5 to 20 ahead along z, already
    // inside the fog range but far from its end.
    s.fogStartDistance = 10.0f;
    s.fogEndDistance = 45.0f;
    // Night lights everything with one flat colour and a tint that holds back red and blue; day
    // sets separate sky, equator and ground colours.
    if (night) {
        s.ambientMode = AmbientMode::Flat;
        s.ambientSkyColor = {0.12f, 0.14f, 0.3f};
        s.colorGrading = true;
        s.colorGradingTint = {0.55f, 1.0f, 0.55f};
    } else {
        s.ambientMode = AmbientMode::Trilight;
        s.ambientSkyColor = {0.55f, 0.6f, 0.7f};
        s.ambientEquatorColor = {0.45f, 0.45f, 0.45f};
        s.ambientGroundColor = {0.3f, 0.28f, 0.25f};
    }

    GameObject& sun = engine.CreateGameObject("Directional Light");
    // A positive pitch turns the forward direction down, so this light shines down at 50 degrees,
    // swung 30 to one side.
    sun.transform().set_eulerAngles({50.0f, -30.0f, 0.0f});
    Light& light = sun.AddComponent<Light>();
    light.set_color(night ? Color(0.6f, 0.7f, 1.0f) : Color(1.0f, 0.96f, 0.88f));
    light.set_intensity(night ? 0.5f : 0.75f);

    GameObject& cam = engine.CreateGameObject("Main Camera");
    cam.set_tag("MainCamera");
    // Pitched down 15 degrees, the view centre drops about 0.27 per unit. Over the 8 units to the
    // figure at z 2 it falls from 3 to about 0.86, roughly the middle of the figure.
    cam.transform().set_position({0.0f, 3.0f, -6.0f});
    cam.transform().set_eulerAngles({15.0f, 0.0f, 0.0f});
    Camera& camera = cam.AddComponent<Camera>();
    camera.set_fieldOfView(60.0f);
    camera.set_farClipPlane(200.0f);
}

// The root carries no mesh, only the position. Moving it moves the whole figure, as each part is
// its child.
void BuildFigure(Engine& engine, bool outline) {
    GameObject& figure = engine.CreateGameObject("Figure");
    figure.transform().set_position({0.0f, 0.0f, 2.0f});
    Transform* root = &figure.transform();
    const Color shirt{0.95f, 0.5f, 0.2f}, trousers{0.3f, 0.32f, 0.62f}, skin{0.96f, 0.8f, 0.66f};
    Part(engine, PrimitiveType::Capsule, "LeftLeg", root, {-0.14f, 0.45f, 0.0f}, {0.22f, 0.45f, 0.22f}, trousers);
    Part(engine, PrimitiveType::Capsule, "RightLeg", root, {0.14f, 0.45f, 0.0f}, {0.22f, 0.45f, 0.22f}, trousers);
    Part(engine, PrimitiveType::Capsule, "Chest", root, {0.0f, 1.25f, 0.0f}, {0.5f, 0.4f, 0.32f}, shirt);
    // The arms mirror each other: x and the roll change sign together, which swings the lower ends
    // outwards. Flip both or the pose turns lopsided.
    Part(engine, PrimitiveType::Capsule, "LeftArm", root, {-0.36f, 1.2f, 0.0f}, {0.14f, 0.34f, 0.14f}, shirt,
         {0.0f, 0.0f, -12.0f});
    Part(engine, PrimitiveType::Capsule, "RightArm", root, {0.36f, 1.2f, 0.0f}, {0.14f, 0.34f, 0.14f}, shirt,
         {0.0f, 0.0f, 12.0f});
    MeshRenderer& head =
        Part(engine, PrimitiveType::Sphere, "Head", root, {0.0f, 1.78f, 0.0f}, {0.34f, 0.34f, 0.34f}, skin);
    head.gameObject().set_tag("Head");
    Part(engine, PrimitiveType::Cone, "Hat", root, {0.0f, 2.02f, 0.0f}, {0.3f, 0.22f, 0.3f}, {0.85f, 0.15f, 0.2f});

    // The component sits on the root, above all the drawn parts, and is added once they exist.
    // Highlighting is switched on last, after colours and widths are set.
    if (outline) {
        Outline& o = figure.AddComponent<Outline>();
        o.set_outlineColor({1.0f, 0.9f, 0.1f});
        o.set_outlineWidth(4.0f);
        o.set_targetRingEndScale(1.4f);
        o.set_targetRingColor({1.0f, 0.9f, 0.1f, 0.9f});
        o.set_highlighted(true);
    }
}

// Each box has y at half its y scale (0.5 for 1.0, 0.75 for 1.5, 0.4 for 0.8), so a unit cube
// centred on its origin rests on the ground at y 0. Resizing a box means changing both.
void BuildProps(Engine& engine) {
    Part(engine, PrimitiveType::Plane, "Ground", nullptr, {0.0f, 0.0f, 20.0f}, {10.0f, 1.0f, 10.0f},
         {0.42f, 0.68f, 0.34f});
    Part(engine, PrimitiveType::Cube, "RedBox", nullptr, {-1.7f, 0.5f, 4.5f}, {1.0f, 1.0f, 1.0f}, {0.86f, 0.28f, 0.24f},
         {0.0f, 25.0f, 0.0f});
    Part(engine, PrimitiveType::Cube, "BlueBox", nullptr, {1.9f, 0.75f, 7.0f}, {1.5f, 1.5f, 1.5f},
         {0.25f, 0.45f, 0.85f}, {0.0f, -15.0f, 0.0f});
    Part(engine, PrimitiveType::Cube, "YellowBox", nullptr, {-0.6f, 0.4f, 10.0f}, {0.8f, 0.8f, 0.8f},
         {0.95f, 0.82f, 0.25f});
    Part(engine, PrimitiveType::Cylinder, "Pillar", nullptr, {-2.6f, 1.0f, 14.0f}, {0.6f, 1.0f, 0.6f},
         {0.85f, 0.85f, 0.8f});

    GameObject& laser = engine.CreateGameObject("Laser");
    LineRenderer& line = laser.AddComponent<LineRenderer>();
    // The two segments are about 2.97 and 4.04 long, so the bend lies some 42% along the line, and
    // a colour blended by length is a little short of halfway there.
    line.SetPositions({{-2.2f, 0.15f, 0.5f}, {-1.2f, 1.4f, 3.0f}, {0.6f, 2.3f, 6.5f}});
    line.set_width(0.07f);
    line.set_startColor({1.0f, 0.15f, 0.1f});
    line.set_endColor({1.0f, 0.6f, 0.1f});

    GameObject& fountain = engine.CreateGameObject("Fountain");
    fountain.transform().set_position({1.5f, 0.2f, 1.5f});
    fountain.transform().set_eulerAngles({-90.0f, 0.0f, 0.0f});  // emit upwards
    ParticleSystem& ps = fountain.AddComponent<ParticleSystem>();
    // Bound by reference so the settings below reach the system itself and not a copy.
    auto& main = ps.main();
    main.duration = 2.0f;
    main.looping = true;
    main.startLifetime = {0.8f, 1.4f};
    main.startSpeed = {2.5f, 3.5f};
    main.startSize = {0.12f, 0.2f};
    main.startColor = {Color(0.3f, 0.9f, 1.0f), Color(1.0f, 1.0f, 1.0f)};
    main.gravityModifier = 0.6f;
    main.simulationSpace = ParticleSystem::SimulationSpace::World;
    main.maxParticles = 300;
    // At 40 per second and a longest life of 1.4 seconds, the steady rate keeps at most about 56
    // particles alive, well under the limit of 300.
    ps.emission().rateOverTime = 40.0f;
    ps.emission().bursts.push_back({0.0f, 20, 1, 0.01f});
    ps.shape().shapeType = ParticleSystem::ShapeType::Cone;
    ps.shape().angle = 15.0f;
    ps.shape().radius = 0.1f;
    ps.colorOverLifetime().enabled = true;
}

}  // namespace

// Adds to whatever the engine already holds and removes nothing itself, so calling it twice makes
// two sets of objects.
void SampleScene::Build(Engine& engine, const SampleOptions& options) {
    BuildEnvironment(engine, options.night);
    BuildProps(engine);
    BuildFigure(engine, options.outline);
    if (options.ui) SampleCanvas::Build(engine);
}

void SampleScene::Load(Engine& engine, const SampleOptions& options) {
    // The options are captured by value because the stored builder can outlive this call; a
    // reference would dangle. Registration comes first, since the load below finds the builder by
    // its index.
    engine.scenes().Register(kBuildIndex, "Sample", [options](Engine& e, Scene&) { Build(e, options); });
    engine.scenes().LoadScene(kBuildIndex);
}

}  // namespace engine
