/*
 * Sets up maps, cameras and speed lines in a bare engine and checks the look they leave behind.
 * Scene builds the common frame; most environment tests then add a map, call SetupEnvironment and
 * send OnScoped through the hub to see whether night vision, ambient colours and the map's light
 * follow. Much of the result lands in the render settings, which belong to the engine and are
 * shared by everything in it, so each test starts from its own Scene. The camera tests go through
 * CameraManager and let a frame pass before asking the brain which camera is live.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/EventGlobalManager.h"
#include "game/data/HiderBody.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterTemplate.h"
#include "game/hunt/EnvironmentLightingController.h"
#include "game/hunt/Map.h"
#include "game/hunt/NightMap.h"
#include "game/hunt/SpeedLineController.h"

namespace {

using engine::Color;
using engine::Vector3;

// Sixty frames make a second, so Step(30) is half a second and Step(40) about 0.67.
constexpr float kDt = 1.0f / 60.0f;

// A gameplay scene's frame: the hub, a main camera with its brain and camera
// manager, the lighting controller and the speed lines.
struct Scene {
    // Holds the objects that the raw pointers below refer to, so those are good only as long as
    // this Scene lives.
    engine::Engine engine;
    game::EventGlobalManager* hub = nullptr;
    game::CameraManager* cameras = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::Camera* camera = nullptr;
    game::EnvironmentLightingController* lighting = nullptr;
    game::SpeedLineController* speedLines = nullptr;

    Scene() {
        hub = &engine.CreateGameObject("EventGlobalManager").AddComponent<game::EventGlobalManager>();
        engine::GameObject& cam = engine.CreateGameObject("Main Camera");
        cam.set_tag("MainCamera");
        cam.transform().SetPositionAndRotation({1.0f, 8.0f, -3.0f}, engine::Quaternion::Euler(10.0f, 20.0f, 0.0f));
        camera = &cam.AddComponent<engine::Camera>();
        brain = &cam.AddComponent<engine::CameraBrain>();
        // The authored blend time. The camera tests expect to get this 0.75 back whenever they ask
        // for a negative blend.
        brain->defaultBlend().time = 0.75f;
        cameras = &cam.AddComponent<game::CameraManager>();
        cameras->cameraBrain = brain;
        lighting = &engine.CreateGameObject("Lighting").AddComponent<game::EnvironmentLightingController>();
        // Four clearly different colours, so that a controller applying the wrong one cannot pass
        // by coincidence.
        lighting->skyColor = Color(0.6f, 0.7f, 0.9f);
        lighting->equatorColor = Color(0.5f, 0.5f, 0.4f);
        lighting->groundColor = Color(0.3f, 0.25f, 0.2f);
        lighting->nightColor = Color(0.05f, 0.05f, 0.1f);
        speedLines = &game::SpeedLineController::Create(engine);
    }
    // Returns a reference to the live settings: writing through it changes what the engine uses,
    // and a reference kept from before shows later changes.
    engine::RenderSettings& settings() { return engine.Subsystem<engine::RenderSystem>().settings(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // Authored off: the manager decides which one is live.
    engine::VirtualCamera& VCam(const std::string& name) {
        auto& cam = engine.CreateGameObject(name).AddComponent<engine::VirtualCamera>();
        cam.set_enabled(false);
        return cam;
    }
};

// Compares channel by channel, so a failure names the channel that differs and tiny rounding
// differences are accepted.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Runs each combination in a fresh Scene, because leftover settings from one case could satisfy
// the next.
TEST(HuntWorldEnvironment, SetupEnvironmentSetsSkyFogAmbientAndHidesTheSpeedLines) {
    struct Case {
        const char* name;
        bool fog;
        bool night;
        bool skyGlow;  // the sky material has an emission: the horizon colour
    };
    const Case cases[] = {
        {"foggy day", true, false, false},
        {"clear night", false, true, true},
        {"foggy night", true, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Scene s;
        // Fog starts out as the opposite of what is expected, and its colour and distances hold
        // other values, so a setup that leaves them untouched fails.
        s.settings().fog = !k.fog;
        s.settings().fogColor = Color(0.1f, 0.1f, 0.1f);
        s.settings().fogStartDistance = 1.0f;
        s.settings().fogEndDistance = 2.0f;
        s.speedLines->SetSpeedLineVisible(true);
        game::Map& map = s.engine.CreateGameObject("Farm").AddComponent<game::Map>();
        map.skyboxMat = std::make_shared<engine::Material>(Color(0.3f, 0.5f, 0.9f), "Sky");
        // Without an emission the horizon falls back to the sky material's own colour, so top and
        // horizon match; with one, only the horizon changes.
        if (k.skyGlow) map.skyboxMat->emission = Color(0.9f, 0.6f, 0.4f);
        map.enableFog = k.fog;
        map.fogColor = Color(0.7f, 0.75f, 0.8f, 1.0f);
        map.fogStart = 20.0f;
        map.fogEnd = 140.0f;

        map.SetupEnvironment(k.night);

        const engine::RenderSettings& rs = s.settings();
        ExpectColor(rs.skybox.top, Color(0.3f, 0.5f, 0.9f));
        ExpectColor(rs.skybox.horizon, k.skyGlow ? Color(0.9f, 0.6f, 0.4f) : Color(0.3f, 0.5f, 0.9f));
        EXPECT_EQ(rs.fog, k.fog);
        // With fog off its colour and distances have no visible effect, so they are left
        // unchecked.
        if (k.fog) {
            ExpectColor(rs.fogColor, map.fogColor);
            EXPECT_FLOAT_EQ(rs.fogStartDistance, 20.0f);
            EXPECT_FLOAT_EQ(rs.fogEndDistance, 140.0f);
        }
        EXPECT_EQ(rs.ambientMode, k.night ? engine::AmbientMode::Flat : engine::AmbientMode::Trilight);
        ExpectColor(rs.ambientSkyColor, k.night ? s.lighting->nightColor : s.lighting->skyColor);
        // Flat ambient light uses a single colour, the sky one, so the equator and ground colours
        // are compared only by day.
        if (!k.night) {
            ExpectColor(rs.ambientEquatorColor, s.lighting->equatorColor);
            ExpectColor(rs.ambientGroundColor, s.lighting->groundColor);
        }
        EXPECT_FALSE(s.speedLines->SpeedLineVisible());
        // Pointed at the main camera: it follows the view from now on.
        EXPECT_EQ(s.speedLines->transform().position(), s.camera->transform().position());
        // A second position, far from the first, tells real following apart from a one-time copy
        // of the camera's place.
        s.camera->transform().set_position({-5.0f, 3.0f, 2.0f});
        s.Step();
        EXPECT_EQ(s.speedLines->transform().position(), Vector3(-5.0f, 3.0f, 2.0f));
    }
}

TEST(HuntWorldEnvironment, SpeedLinesShowAndStreakTowardTheCamera) {
    Scene s;
    s.speedLines->SetCamera(&s.camera->transform());
    s.speedLines->SetSpeedLineVisible(true);
    EXPECT_TRUE(s.speedLines->SpeedLineVisible());
    // Half a second of emission, so that there are particles to look at; without the assertion
    // below, the loop could run over nothing and pass.
    s.Step(30);
    engine::ParticleSystem& fx = *s.speedLines->speedLine;
    ASSERT_GT(fx.particleCount(), 0);
    // Every streak is ahead of the camera and flies back toward it.
    const engine::Transform& cam = s.camera->transform();
    for (const auto& p : fx.particles()) {
        const Vector3 world = fx.WorldPosition(p);
        // Projects the offset from the camera onto its view direction: positive is ahead, negative
        // behind. The bound of -1 leaves one unit of slack for streaks level with the camera or
        // just past it.
        EXPECT_GT(Vector3::Dot(world - cam.position(), cam.forward()), -1.0f);
        // Particle velocity is in the effect's own space, so it is turned into world space first.
        // A negative product means the streak moves against the view direction.
        EXPECT_LT(Vector3::Dot(fx.transform().TransformDirection(p.velocity), cam.forward()), 0.0f);
    }
    s.speedLines->SetSpeedLineVisible(false);
    EXPECT_FALSE(s.speedLines->SpeedLineVisible());
}

TEST(HuntWorldEnvironment, RandomAimRotationStaysInsideItsRanges) {
    Scene s;
    game::Map& map = s.engine.CreateGameObject("Map").AddComponent<game::Map>();
    map.minRandomXRot = 5.0f;
    map.maxRandomXRot = 15.0f;
    map.minRandomYRot = -40.0f;
    map.maxRandomYRot = -10.0f;
    // Starting bounds far outside the range, so the first draw replaces both.
    float loY = 1e9f, hiY = -1e9f;
    for (int i = 0; i < 500; ++i) {
        const engine::Quaternion q = map.RandomAimRotation();
        Vector3 e = q.eulerAngles();
        // Euler angles come back as 0 to 360, while the range is given with negative numbers: 320
        // becomes -40 and 350 becomes -10. The x range of 5 to 15 needs no such step.
        if (e.y > 180.0f) e.y -= 360.0f;
        EXPECT_GE(e.x, 5.0f - 1e-3f);
        EXPECT_LE(e.x, 15.0f + 1e-3f);
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
        loY = std::min(loY, e.y);
        hiY = std::max(hiY, e.y);
    }
    EXPECT_GE(loY, -40.0f - 1e-3f);
    EXPECT_LE(hiY, -10.0f + 1e-3f);
    // The whole range is drawn from, not one corner of it.
    EXPECT_LT(loY, -35.0f);
    EXPECT_GT(hiY, -15.0f);
}

TEST(HuntWorldEnvironment, NightMapSwitchesVisionAmbientAndLightWithTheScope) {
    Scene s;
    engine::Light& light = s.engine.CreateGameObject("Moon").AddComponent<engine::Light>();
    game::Map& map = s.engine.CreateGameObject("Harbour").AddComponent<game::Map>();
    game::NightMap& night = map.gameObject().AddComponent<game::NightMap>();
    night.mapLight = &light;
    night.lightIntensity = 0.2f;
    night.scopedLightIntensity = 0.9f;
    map.SetupEnvironment(true);
    // Setting up a night map does not turn night vision on by itself; that waits for the scope.
    EXPECT_FALSE(s.cameras->NightVision());

    struct Case {
        bool scoped;
        bool vision;
        engine::AmbientMode ambient;
        float intensity;
    };
    // Goes in and out twice, so the second round shows that leaving the scope restored everything
    // and that scoping still works afterwards.
    const Case cases[] = {
        {true, true, engine::AmbientMode::Trilight, 0.9f},
        {false, false, engine::AmbientMode::Flat, 0.2f},
        {true, true, engine::AmbientMode::Trilight, 0.9f},
        {false, false, engine::AmbientMode::Flat, 0.2f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scoped ? "scoped" : "unscoped");
        s.hub->OnScoped.Dispatch(k.scoped);
        EXPECT_EQ(s.cameras->NightVision(), k.vision);
        EXPECT_EQ(s.settings().colorGrading, k.vision);
        EXPECT_EQ(s.settings().ambientMode, k.ambient);
        // Scoping in at night borrows the daytime ambient colours, which is why the scoped case
        // expects the sky colour and not the night one.
        ExpectColor(s.settings().ambientSkyColor, k.scoped ? s.lighting->skyColor : s.lighting->nightColor);
        EXPECT_FLOAT_EQ(light.intensity(), k.intensity);
    }

    // Gone with its map: the scope no longer touches the look.
    s.engine.Destroy(map.gameObject());
    s.Step();
    s.hub->OnScoped.Dispatch(true);
    EXPECT_FALSE(s.cameras->NightVision());
    EXPECT_FLOAT_EQ(light.intensity(), 0.2f);
}

// Through the night scope the hiders glow warm against the tinted map; out of
// the scope each body wears its own colour again, but a part given another
// look meanwhile (a dead body's) keeps that one.
TEST(HuntWorldEnvironment, NightScopeMakesHidersGlow) {
    Scene s;
    game::Map& map = s.engine.CreateGameObject("Harbour").AddComponent<game::Map>();
    map.gameObject().AddComponent<game::NightMap>();
    map.SetupEnvironment(true);
    const game::HiderBody body;
    game::Character& hider = game::CharacterTemplate::Build(s.engine, nullptr, body);
    auto colour = std::make_shared<engine::Material>(Color(0.2f, 0.4f, 0.2f), "Leaf");
    // All parts share one material, so a glow written straight into it would also reach everything
    // else that uses it. The checks below need the glow on some other material with the same base
    // colour.
    for (const auto& part : hider.rend) part->set_sharedMaterial(colour);
    s.Step();

    s.hub->OnScoped.Dispatch(true);
    for (const auto& part : hider.rend) {
        ExpectColor(part->sharedMaterial()->emission, body.nightGlow);
        ExpectColor(part->sharedMaterial()->color, colour->color);
    }
    ExpectColor(colour->emission, Color::black());  // the shared colour is left alone
    auto other = std::make_shared<engine::Material>(Color(0.3f, 0.3f, 0.3f), "Dead");
    // Replaces one part's material while the glow is on, as a death in the middle of a scoped view
    // would.
    hider.rend.front()->set_sharedMaterial(other);

    s.hub->OnScoped.Dispatch(false);
    EXPECT_EQ(hider.rend.front()->sharedMaterial(), other);
    // Starts at 1 because part 0 was given the other material above and must keep it.
    for (std::size_t i = 1; i < hider.rend.size(); ++i) EXPECT_EQ(hider.rend[i]->sharedMaterial(), colour);
}

// There is no NightMap in this scene and the setup is for day, so the same scope event that
// changes the look at night has to pass without effect.
TEST(HuntWorldEnvironment, DayMapsIgnoreTheScope) {
    Scene s;
    game::Map& map = s.engine.CreateGameObject("Farm").AddComponent<game::Map>();
    map.SetupEnvironment(false);
    s.hub->OnScoped.Dispatch(true);
    EXPECT_FALSE(s.cameras->NightVision());
    EXPECT_EQ(s.settings().ambientMode, engine::AmbientMode::Trilight);
}

// One map serves day and night levels: a night level takes the night sky, fog and
// light and switches the night-vision behaviour on; a day level leaves it off.
TEST(HuntWorldEnvironment, OneMapPlaysItsDayOrItsNightLook) {
    for (const bool isNight : {false, true}) {
        SCOPED_TRACE(isNight ? "night" : "day");
        Scene s;
        game::Map& map = s.engine.CreateGameObject("Farm").AddComponent<game::Map>();
        map.skyboxMat = std::make_shared<engine::Material>(Color(0.3f, 0.5f, 0.9f), "Sky");
        map.nightSkyboxMat = std::make_shared<engine::Material>(Color(0.02f, 0.03f, 0.1f), "NightSky");
        map.enableFog = true;
        map.fogColor = Color(0.7f, 0.75f, 0.8f, 1.0f);
        map.nightFogColor = Color(0.05f, 0.06f, 0.1f, 1.0f);
        map.nightLightColor = Color(0.5f, 0.6f, 1.0f, 1.0f);
        engine::Light& light = s.engine.CreateGameObject("Sun", &map.transform()).AddComponent<engine::Light>();
        light.set_intensity(1.1f);
        engine::GameObject& nightObject = s.engine.CreateGameObject("NightMap", &map.transform());
        // Made inactive before the component is added, so the night behaviour starts asleep and a
        // night setup has to wake it. The day case depends on this: the object must still be
        // inactive afterwards.
        nightObject.SetActive(false);
        game::NightMap& night = nightObject.AddComponent<game::NightMap>();
        night.mapLight = &light;
        night.lightIntensity = 0.25f;
        night.scopedLightIntensity = 0.8f;
        map.nightMap = &night;

        map.SetupEnvironment(isNight);

        EXPECT_EQ(nightObject.activeSelf(), isNight);
        ExpectColor(s.settings().skybox.top, isNight ? Color(0.02f, 0.03f, 0.1f) : Color(0.3f, 0.5f, 0.9f));
        // The night fog colour is dereferenced, so it has to be set before this line; the day
        // colour is a plain value.
        ExpectColor(s.settings().fogColor, isNight ? *map.nightFogColor : map.fogColor);
        // By day the light keeps its authored 1.1. By night the unscoped 0.25 applies as soon as
        // the map is set up, before any scope event.
        EXPECT_FLOAT_EQ(light.intensity(), isNight ? 0.25f : 1.1f);
        s.hub->OnScoped.Dispatch(true);
        EXPECT_EQ(s.cameras->NightVision(), isNight);
        // The scope raises the light to 0.8 at night; by day it stays at 1.1, since the night
        // behaviour was never switched on.
        EXPECT_FLOAT_EQ(light.intensity(), isNight ? 0.8f : 1.1f);
    }
}

TEST(HuntWorldCamera, ChangeActiveCameraLeavesOnlyTheNewOneOnAndAddsItOnce) {
    Scene s;
    engine::VirtualCamera& view = s.VCam("vCam");
    engine::VirtualCamera& scope = s.VCam("aimVCam");
    engine::VirtualCamera& bullet = s.VCam("bulletCam");
    EXPECT_FLOAT_EQ(s.cameras->InitBlendTime(), 0.75f);

    struct Case {
        engine::VirtualCamera* to;
        float blend;
        float brainBlend;
        std::size_t listed;
    };
    // A negative blend means the authored default, while 0 is a real value and must not be
    // mistaken for "not given". The listed count grows only on first use: view makes 1, scope 2,
    // view again still 2, bullet 3, and it stays there.
    const Case cases[] = {
        {&view, -1.0f, 0.75f, 1},  // start: the authored blend
        {&scope, 0.1f, 0.1f, 2},  {&view, 0.1f, 0.1f, 2},
        {&bullet, 1.0f, 1.0f, 3}, {&view, -1.0f, 0.75f, 3},  // back to the authored default, not the last one asked for
        {&scope, 0.0f, 0.0f, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.to->gameObject().name() + " over " + std::to_string(k.blend));
        s.cameras->ChangeActiveCamera(*k.to, k.blend);
        EXPECT_FLOAT_EQ(s.brain->defaultBlend().time, k.brainBlend);
        EXPECT_EQ(s.cameras->VCams().size(), k.listed);
        for (engine::VirtualCamera* cam : {&view, &scope, &bullet}) {
            const bool listed = std::any_of(s.cameras->VCams().begin(), s.cameras->VCams().end(),
                                            [&](const auto& r) { return r.get() == cam; });
            // A camera that has not been used yet is unknown to the manager, so its state is not
            // checked until it has been added.
            if (listed) {
                EXPECT_EQ(cam->enabled(), cam == k.to) << cam->gameObject().name();
            }
        }
        s.Step();
        EXPECT_EQ(s.brain->activeVirtualCamera(), k.to);
    }
}

TEST(HuntWorldCamera, ChangeActiveCameraBlendsOverTheGivenTime) {
    Scene s;
    engine::VirtualCamera& view = s.VCam("vCam");
    engine::VirtualCamera& scope = s.VCam("aimVCam");
    scope.transform().set_position({0.0f, 0.0f, 10.0f});
    s.cameras->ChangeActiveCamera(view, -1.0f);
    // Lets the first camera become live before the change, so the next one has something to blend
    // from.
    s.Step();
    s.cameras->ChangeActiveCamera(scope, 0.5f);
    s.Step();
    ASSERT_TRUE(s.brain->isBlending());
    EXPECT_FLOAT_EQ(s.brain->activeBlend()->duration, 0.5f);
    // Forty frames are about 0.67 seconds, past the half-second blend, so the camera must have
    // arrived exactly at the scope's position.
    s.Step(40);
    EXPECT_FALSE(s.brain->isBlending());
    EXPECT_EQ(s.camera->transform().position(), Vector3(0.0f, 0.0f, 10.0f));
    // A zero blend is a cut.
    s.cameras->ChangeActiveCamera(view, 0.0f);
    s.Step();
    EXPECT_FALSE(s.brain->isBlending());
    // The view camera was never moved, so its place is the origin. Being there after a single
    // frame shows that nothing was interpolated on the way.
    EXPECT_EQ(s.camera->transform().position(), Vector3::zero());
}

TEST(HuntWorldCamera, NightVisionAlsoSwitchesAnOptionalGradingComponent) {
    Scene s;
    engine::Light& grading = s.engine.CreateGameObject("Grading").AddComponent<engine::Light>();
    s.cameras->colorGrading = &grading;
    // Ends on a second "on", so that a component once switched off is shown to come back. A light
    // serves as the grading component because only its enabled flag matters here.
    for (const bool on : {true, false, true}) {
        s.cameras->SetNightVision(on);
        EXPECT_EQ(s.settings().colorGrading, on);
        EXPECT_EQ(grading.enabled(), on);
    }
}

}  // namespace
