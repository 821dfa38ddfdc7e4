// Pictures of the game's own screens drawn by the GL backend at the phone's
// 540 x 960 portrait size: the loading overlay, the consent popup, the settings
// popup and the rating popup. HarnessGlShots draws them in a hidden window when
// there is a display; HarnessScreenshots runs that under Xvfb otherwise. The
// pictures stay in <build>/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/stb/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupSetting.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/UiPanelType.h"
#include "tests/render/XvfbRun.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TempFolder.h"

namespace {

using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const char* const kShots[] = {"loading", "consent", "settings", "rating"};

std::filesystem::path ShotDir() { return std::filesystem::path(HIDEHUNT_BINARY_DIR) / "screenshots"; }
std::filesystem::path ShotFile(const std::string& name) { return ShotDir() / (name + ".png"); }

using test_support::HasDisplay;

::testing::AssertionResult NonTrivial(const std::string& name) {
    return test_support::NonTrivialPng(ShotFile(name), kWidth, kHeight);
}

TEST(HarnessGlShots, LoadingConsentSettingsAndRatingAtPhoneSize) {
    if (!HasDisplay()) GTEST_SKIP() << "no display; HarnessScreenshots runs this under Xvfb";
    engine::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    wo.width = kWidth;
    wo.height = kHeight;
    std::string error;
    // The window (and its GL context) outlives the game drawing into it.
    std::unique_ptr<engine::Window> window = engine::SdlWindow::Open(wo, error);
    ASSERT_NE(window, nullptr) << error;

    test_support::TempFolder data("shots");
    test_support::HarnessOptions o;
    o.dataDir = data.path();
    o.skipWaits = true;
    o.render = true;
    o.beforeBoot = [](engine::Engine& e) {
        engine::RenderSystem& render = e.Subsystem<engine::RenderSystem>();
        render.SetBackend(std::make_unique<engine::GlRenderBackend>());
        render.SetScreenSize(kWidth, kHeight);
    };
    GameHarness h(std::move(o));
    auto shoot = [&](const char* name) {
        std::string why;
        EXPECT_TRUE(h.Screenshot(ShotFile(name), why)) << name << ": " << why;
        EXPECT_TRUE(NonTrivial(name));
    };

    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 10.0f));
    h.StepSeconds(1.0f);
    shoot("consent");

    ASSERT_TRUE(h.Click("PopupConsent/AgreeButton"));
    ASSERT_TRUE(h.StepUntil([&] { return h.LoadingShown(); }, 5.0f));
    h.StepSeconds(0.3f);
    shoot("loading");

    ASSERT_TRUE(h.StepUntil([&] { return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown(); }, 20.0f));
    ASSERT_NE(game::PopupSetting::Show(), nullptr);
    h.StepSeconds(1.0f);
    shoot("settings");
    game::PopupSetting::Instance->Close();
    h.StepSeconds(1.0f);

    ASSERT_NE(game::PopupRate::Show(), nullptr);
    h.StepSeconds(1.0f);
    shoot("rating");
}

TEST(HarnessScreenshots, EveryShotIsDrawnUnderXvfbAndShowsSomething) {
    if (HasDisplay()) GTEST_SKIP() << "a display is there, so HarnessGlShots ran directly";
    if (!render_test::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb)";
    for (const char* name : kShots) std::filesystem::remove(ShotFile(name));
    const render_test::ProgramRun r = render_test::RunUnderXvfb(
        render_test::Quote(render_test::SelfProgram()) + " --gtest_filter=HarnessGlShots.* --gtest_color=no");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("[  PASSED  ]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[  SKIPPED ]"), std::string::npos) << "GL did not work under Xvfb:\n" << r.output;
    for (const char* name : kShots) EXPECT_TRUE(NonTrivial(name));
}

}  // namespace
