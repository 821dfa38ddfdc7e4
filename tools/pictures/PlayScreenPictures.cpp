// Pictures of the hunt play screen for the people who lay it out, not a check:
// with HIDEHUNT_PLAY_SHOTS set to a folder and a display (xvfb-run), it draws the
// screen over a plain backdrop in its main states as PNG files there. Without the
// variable it is skipped.
//
//   HIDEHUNT_PLAY_SHOTS=/tmp/shots xvfb-run -s "-screen 0 1024x1024x24"
//       build/<dir>/tools/pictures/hidehunt_pictures --gtest_filter='PlayScreenShots.*'
// (one command line).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/stb/PngFile.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/core/EventGlobalManager.h"
#include "game/hunt/RehydratePopup.h"
#include "tests/game/hunt/PlayScreenTestSupport.h"

namespace {

using playscreen_test::PlayRun;
using services_test::TempFolder;

void Shoot(PlayRun& run, const std::string& file) {
    run.Step(2, 1.0f / 60.0f);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(run.engine.Subsystem<engine::RenderSystem>().backend().ReadPixels(rgba, w, h));
    std::string error;
    ASSERT_TRUE(engine::PngFile::Write(file, rgba, w, h, error)) << error;
}

TEST(PlayScreenShots, DrawsTheScreenInItsMainStates) {
    const char* out = std::getenv("HIDEHUNT_PLAY_SHOTS");
    if (!out || !*out) GTEST_SKIP() << "set HIDEHUNT_PLAY_SHOTS to a folder to get pictures of the play screen";
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display (xvfb-run)";
    std::filesystem::create_directories(out);

    engine::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::SdlWindow::Open(wo, error);
    ASSERT_NE(window, nullptr) << error;

    TempFolder dir;
    PlayRun run(dir);
    engine::RenderSystem& render = run.engine.Subsystem<engine::RenderSystem>();
    engine::Window& win = *window;
    render.SetBackend(std::make_unique<engine::GlRenderBackend>([&win](int& width, int& height) {
        const engine::PixelSize s = win.drawableSize();
        width = s.width;
        height = s.height;
    }));
    render.SetScreenSize(wo.width, wo.height);
    // The sky behind the interface.
    engine::GameObject& cam = run.engine.CreateGameObject("Main Camera");
    cam.set_tag("MainCamera");
    cam.AddComponent<engine::Camera>();

    const std::string base = std::string(out) + "/";
    game::PlayScreen& first = run.Show(5, 1, true);
    run.Seconds(1.0);
    Shoot(run, base + "play-level1.png");

    run.controller->onTargetKill.Dispatch();
    run.controller->onTargetKill.Dispatch();
    game::EventGlobalManager::Instance()->OnHiderKilled.Dispatch();
    first.StartAiming();
    run.controller->onHeadShot.Dispatch();
    run.Seconds(0.4);
    Shoot(run, base + "play-scoped.png");
    first.StopAiming();
    if (run.shotComplete) run.shotComplete();
    first.Close();
    run.Seconds(0.5);

    game::PlayScreen& later = run.Show(6, 2, true);
    run.Seconds(15.5);
    Shoot(run, base + "play-scan-tutorial.png");
    later.Close();
    run.Seconds(0.5);

    run.Show(6, 4, false);
    run.Seconds(30.5);
    Shoot(run, base + "play-water-break.png");
    if (game::RehydratePopup* popup = game::RehydratePopup::Instance.get()) popup->Close();
    run.Seconds(0.5);
    if (game::PlayScreen* water = game::PlayScreen::Instance.get()) water->Close();
    run.Seconds(0.5);

    // The bonus range: a bullseye per target, two of them hit.
    run.Show(6, 4, false, true);
    run.controller->onTargetKill.Dispatch();
    run.controller->onTargetKill.Dispatch();
    run.Seconds(1.0);
    Shoot(run, base + "play-bonus.png");
    render.SetBackend(nullptr);
}

}  // namespace
