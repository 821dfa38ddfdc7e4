// The lobby and the hunt's play screen drawn by the GL backend at each window
// shape the game must fit, with the banner up. WindowShapeGlShots draws them in a
// hidden window when there is a display; WindowShapeScreenshots runs that under
// Xvfb otherwise. The pictures stay in <build>/screenshots/shapes/ for a person to
// look at; tools/pictures draws every screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/core/SceneIndex.h"
#include "game/hunt/PlayScreen.h"
#include "tests/render/XvfbRun.h"
#include "tests/support/PhoneShots.h"
#include "tests/support/ScreenTour.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/Showing.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::GameHarness;
using test_support::ScreenTour;

// Both tests build their paths here, so the checking test finds the pictures that its rerun in
// another process wrote. The stop "play" at 540 x 960 would give play-540x960.png.
std::filesystem::path ShotFile(const std::string& stop, ScreenTour::Size size) {
    return std::filesystem::path(HIDEHUNT_BINARY_DIR) / "screenshots" / "shapes" /
           (stop + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png");
}

// These must match the names given to shootAll below: the Xvfb test removes and checks files under
// these names only.
const char* const kStops[] = {"lobby", "play"};

TEST(WindowShapeGlShots, LobbyAndPlayScreenAtEveryWindowShape) {
    if (!test_support::HasDisplay()) GTEST_SKIP() << "no display; WindowShapeScreenshots runs this under Xvfb";
    std::string error;
    const std::unique_ptr<engine::Window> window = test_support::OpenHiddenWindow(error);
    ASSERT_NE(window, nullptr) << error;

    // Declared before the harness, so it is destroyed after it and outlasts the game that was
    // launched on its path.
    test_support::TempFolder data("shapeshots");
    std::unique_ptr<GameHarness> h = ScreenTour::Launch(data.path(), 1, [](test_support::HarnessOptions& o) {
        o.render = true;
        o.beforeBoot = [](engine::Engine& e) {
            e.Subsystem<engine::RenderSystem>().SetBackend(std::make_unique<engine::GlRenderBackend>());
        };
    });
    ASSERT_NE(h, nullptr);
    const auto banner = ScreenTour::AddBanner(*h);
    // Uses EXPECT, so one picture that fails does not keep the other shapes from being drawn.
    const auto shootAll = [&](const char* stop) {
        for (const ScreenTour::Size size : ScreenTour::Sizes()) {
            ScreenTour::Resize(*h, size);
            std::string why;
            EXPECT_TRUE(h->Screenshot(ShotFile(stop, size), why)) << stop << ": " << why;
        }
        // Goes back to the first shape, so that what follows, such as the click on the start
        // button, does not depend on which shape comes last in the list.
        ScreenTour::Resize(*h, ScreenTour::Sizes().front());
    };
    ASSERT_TRUE(h->StepUntil([&] { return ScreenTour::AtLobby(*h, game::SceneIndex::HuntGameplay); }, 30.0f));
    h->StepSeconds(1.0f);
    shootAll("lobby");
    ASSERT_TRUE(h->Click("MainScreen/StartButton"));
    ASSERT_TRUE(h->StepUntil([] { return test_support::Showing(game::PlayScreen::Instance) != nullptr; }, 6.0f));
    h->StepSeconds(1.0f);
    shootAll("play");
}

TEST(WindowShapeScreenshots, EveryShapeIsDrawnUnderXvfbAndShowsSomething) {
    // The reason is empty only when DISPLAY is unset or empty and Xvfb is on PATH. With DISPLAY
    // set, the test above draws the pictures itself.
    if (const std::string why = render_test::XvfbRerunSkipReason("WindowShapeGlShots"); !why.empty())
        GTEST_SKIP() << why;
    // Old pictures go first; otherwise a file left by an earlier run could pass the check below
    // although this rerun drew nothing.
    for (const char* stop : kStops)
        for (const ScreenTour::Size size : ScreenTour::Sizes()) std::filesystem::remove(ShotFile(stop, size));
    // The rerun also counts as failed when its test was skipped, so a hidden window that finds no
    // display under Xvfb does not pass unnoticed.
    EXPECT_TRUE(render_test::RerunSelfUnderXvfb("WindowShapeGlShots.*"));
    for (const char* stop : kStops)
        for (const ScreenTour::Size size : ScreenTour::Sizes())
            EXPECT_TRUE(test_support::NonTrivialPng(ShotFile(stop, size), size.width, size.height));
}

}  // namespace
