// Pictures of the bot hunter for the people who shape it, not a check: with
// HIDEHUNT_BOT_HUNTER_SHOTS set to a folder and a display (xvfb-run), it draws
// the hunter on Farm's perch from the side (lowered, aiming, lost), through its
// own camera, and through the look and spectator cameras on a hider, as PNG files
// there. Without the variable it is skipped.
//
//   HIDEHUNT_BOT_HUNTER_SHOTS=/tmp/bot xvfb-run -s "-screen 0 1024x1024x24"
//       build/<dir>/tools/pictures/hidehunt_pictures --gtest_filter='BotHunterPictures.*'
// (one command line).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/stb/PngFile.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameLayer.h"
#include "game/hide/BotHunter.h"
#include "game/hide/BotHunterConfig.h"
#include "game/hide/BotHunterTemplate.h"
#include "game/hunt/Character.h"
#include "game/hunt/EnvironmentLightingController.h"
#include "game/hunt/Map.h"
#include "game/hunt/MapTemplates.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace {

using engine::Vector3;

// Builds one daytime Farm scene in a hidden window, with a main camera and a hunter placed at the
// map's spawn point, then photographs it through three local helpers: one runs the engine for a
// while, one works out a camera beside the hunter, and one draws and saves a picture. All pictures
// share the same hunter, so the calls between them form a sequence: each pose or camera change
// acts on the state the earlier ones left, and needs some frames before its picture.
TEST(BotHunterPictures, DrawsTheHunterInEachPoseAndThroughEachCamera) {
    const char* out = std::getenv("HIDEHUNT_BOT_HUNTER_SHOTS");
    // An unset variable and an empty one both skip, before a window is opened or a folder made.
    if (!out || !*out) GTEST_SKIP() << "set HIDEHUNT_BOT_HUNTER_SHOTS to a folder to get pictures of the hunter";
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display (xvfb-run)";
    std::filesystem::create_directories(out);

    engine::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::SdlWindow::Open(wo, error);
    ASSERT_NE(window, nullptr) << error;

    engine::Engine engine;
    engine::RenderSystem& render = engine.Subsystem<engine::RenderSystem>();
    // The backend asks for the size through this callback, in drawable pixels, which can differ
    // from window units. It holds a reference to `window`, which is declared before the engine and
    // so outlives it.
    render.SetBackend(std::make_unique<engine::GlRenderBackend>([&window](int& w, int& h) {
        const engine::PixelSize s = window->drawableSize();
        w = s.width;
        h = s.height;
    }));
    engine.Subsystem<game::GameEnvironment>().contentDir = flow_test::ContentDir();
    game::GameLayer::Register(engine);
    engine.CreateGameObject("EnvironmentLightingController").AddComponent<game::EnvironmentLightingController>();
    engine::GameObject& camGo = engine.CreateGameObject("Main Camera");
    camGo.set_tag("MainCamera");
    engine::Camera& camera = camGo.AddComponent<engine::Camera>();
    camera.set_farClipPlane(400.0f);
    camera.set_nearClipPlane(0.05f);

    const game::GameContent& content = flow_test::RealContent();
    game::Map& map = *game::MapTemplates::Get(content, "Farm").Instantiate(engine)->GetComponent<game::Map>();
    map.SetupEnvironment(false);
    engine::Transform* spawn = map.HunterSpawnPoint();
    const game::BotHunterConfig config = game::BotHunterConfig::Load(flow_test::ContentDir());
    auto& hunter = *game::BotHunterTemplate::Make(config)
                        .Instantiate(engine, spawn->position(), spawn->rotation(), spawn)
                        ->GetComponent<game::BotHunter>();
    // This one hider is the aim target and the subject of both character cameras, so the map must
    // have at least one.
    game::Character& hider = *map.Characters().front();
    hunter.Init();

    // The main camera takes over the given state, and one engine step then draws the frame to be
    // read, moving the game on by 1/60 s as well. A failed assertion leaves just this lambda: the
    // test is marked failed, but the later pictures are still tried.
    auto shoot = [&](const std::string& name, const engine::CameraState& state) {
        camera.transform().SetPositionAndRotation(state.position, state.rotation);
        camera.set_fieldOfView(state.fieldOfView);
        engine.Step(1.0f / 60.0f);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(render.backend().ReadPixels(rgba, w, h));
        std::string writeError;
        ASSERT_TRUE(engine::PngFile::Write(std::string(out) + "/" + name + ".png", rgba, w, h, writeError))
            << writeError;
    };
    // The offset is added in world axes, not turned with the hunter. The camera looks back at a
    // point 0.6 below the hunter's position: {2.6, 0.3, 1.2} puts it about 2.9 units away.
    auto side = [&](const Vector3& offset) {
        engine::CameraState s;
        const Vector3 at = hunter.transform().position() + Vector3{0.0f, -0.6f, 0.0f};
        s.position = at + offset;
        s.rotation = engine::Quaternion::LookRotation(at - s.position);
        s.fieldOfView = 40.0f;
        return s;
    };
    // Time passes in 1/60 s frames instead of one long step, so 0.5 s is about 30 updates.
    auto step = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) engine.Step(1.0f / 60.0f);
    };

    step(0.1f);
    shoot("lowered-side", side({2.6f, 0.3f, 1.2f}));
    shoot("lowered-front", side({-0.6f, 0.2f, 3.0f}));
    hunter.AimPose();
    hunter.AimTarget()->set_position(hider.Chest()->position());
    // The aim pose and the new target get half a second to take effect before the pictures.
    step(0.5f);
    shoot("aiming-side", side({2.6f, 0.3f, 1.2f}));
    shoot("aiming-front", side({-1.2f, 0.2f, 3.0f}));
    shoot("aiming-back", side({0.8f, 0.6f, -2.6f}));
    shoot("hunter-view", hunter.botHunterVCam->State());
    hunter.LookAtCharacter(hider.transform());
    step(0.05f);
    shoot("look", hunter.characterLookVCam->State());
    hunter.SpecCharacter(hider.transform());
    step(0.05f);
    shoot("spectator", hunter.characterSpecVCam->State());
    // The lost pictures reuse the offsets of the lowered ones, so the two pairs can be compared
    // directly.
    hunter.Lose();
    step(1.5f);
    shoot("lost-side", side({2.6f, 0.3f, 1.2f}));
    shoot("lost-front", side({-0.6f, 0.2f, 3.0f}));
    // Releases the backend while the window it draws into is still open.
    render.SetBackend(nullptr);
}

}  // namespace
