// Pictures of every screen and popup at each window shape the game must fit
// (540x960, 1080x1920, 960x540, 1600x900), with the banner strip up, for the
// people who lay out the screens; it checks nothing. With HIDEHUNT_SHAPE_SHOTS set
// to a folder and a display (xvfb-run), it writes <folder>/<width>x<height>/<stop>.png.
// Without the variable it is skipped.
//
//   HIDEHUNT_SHAPE_SHOTS=/tmp/shapes xvfb-run -a -s "-screen 0 1920x1920x24"
//       build/<dir>/tools/pictures/hidehunt_pictures --gtest_filter='WindowShapeShots.*'
// (one command line).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tests/support/ScreenTour.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::GameHarness;
using test_support::ScreenTour;

TEST(WindowShapeShots, DrawsEveryScreenAtEveryWindowShape) {
    const char* out = std::getenv("HIDEHUNT_SHAPE_SHOTS");
    if (!out || !*out) GTEST_SKIP() << "set HIDEHUNT_SHAPE_SHOTS to a folder to get pictures of every screen";
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display (xvfb-run)";

    engine::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    std::string error;
    const std::unique_ptr<engine::Window> window = engine::SdlWindow::Open(wo, error);
    ASSERT_NE(window, nullptr) << error;

    const std::filesystem::path base(out);
    test_support::TempFolder data("shapeshots");
    int written = 0;
    const bool toured = ScreenTour::Run(
        data.path(),
        [&](const std::string& stop, GameHarness& h) {
            for (const ScreenTour::Size size : ScreenTour::Sizes()) {
                ScreenTour::Resize(h, size);
                const std::filesystem::path file =
                    base / (std::to_string(size.width) + "x" + std::to_string(size.height)) / (stop + ".png");
                std::string why;
                EXPECT_TRUE(h.Screenshot(file, why)) << file << ": " << why;
                ++written;
            }
            ScreenTour::Resize(h, ScreenTour::Sizes().front());
        },
        error,
        [](test_support::HarnessOptions& o) {
            o.render = true;
            o.beforeBoot = [](engine::Engine& e) {
                e.Subsystem<engine::RenderSystem>().SetBackend(std::make_unique<engine::GlRenderBackend>());
            };
        });
    EXPECT_TRUE(toured) << error;
    std::printf("wrote %d pictures under %s\n", written, out);
}

}  // namespace
