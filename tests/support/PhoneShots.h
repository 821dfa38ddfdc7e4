#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tests/render/XvfbRun.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenshotCheck.h"

// What the game's screenshot tests share: the phone's portrait size, a hidden
// window for the GL context, a launch drawing on the GL backend, and the rerun
// of the drawing tests under Xvfb with a check of every picture they leave.
namespace test_support {

inline constexpr int kPhoneWidth = 540;
inline constexpr int kPhoneHeight = 960;

// The window (and its GL context) must outlive the game drawing into it.
inline std::unique_ptr<engine::Window> OpenHiddenWindow(std::string& error) {
    engine::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    wo.width = kPhoneWidth;
    wo.height = kPhoneHeight;
    return engine::SdlWindow::Open(wo, error);
}

// The launch draws with the GL backend at the phone's size.
inline void DrawWithGl(HarnessOptions& options) {
    options.beforeBoot = [](engine::Engine& e) {
        engine::RenderSystem& render = e.Subsystem<engine::RenderSystem>();
        render.SetBackend(std::make_unique<engine::GlRenderBackend>());
        render.SetScreenSize(kPhoneWidth, kPhoneHeight);
    };
}

// `settle` seconds of undrawn frames, then one drawn frame kept in `file`.
inline void ShootPhoneFrame(GameHarness& h, const std::filesystem::path& file, float settle = 0.0f) {
    SCOPED_TRACE(file.filename().string());
    if (settle > 0.0f) h.StepSeconds(settle);
    engine::RenderSystem& render = h.engine().Subsystem<engine::RenderSystem>();
    render.set_renderingEnabled(true);
    h.Step();
    render.set_renderingEnabled(false);
    std::string why;
    EXPECT_TRUE(h.Screenshot(file, why)) << why;
    EXPECT_TRUE(NonTrivialPng(file, kPhoneWidth, kPhoneHeight));
}

// Reruns the drawing tests `gtestFilter` under Xvfb; each picture they are to
// leave in `dir` (<name>.png) is drawn anew (the old ones are removed first) and
// shows something.
inline void ExpectPicturesDrawnUnderXvfb(const std::string& gtestFilter, const std::filesystem::path& dir,
                                         const std::vector<std::string>& names) {
    for (const std::string& name : names) std::filesystem::remove(dir / (name + ".png"));
    EXPECT_TRUE(render_test::RerunSelfUnderXvfb(gtestFilter));
    for (const std::string& name : names) EXPECT_TRUE(NonTrivialPng(dir / (name + ".png"), kPhoneWidth, kPhoneHeight));
}

}  // namespace test_support
