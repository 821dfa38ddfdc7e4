// Pictures of the game's own screens drawn by the GL backend at the phone's
// 540 x 960 portrait size: the loading overlay, the consent popup, the settings
// popup and the rating popup. HarnessGlShots draws them in a hidden window when
// there is a display; HarnessScreenshots runs that under Xvfb otherwise. The
// pictures stay in <build>/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/SceneIndex.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupSetting.h"
#include "game/ui/UiPanelType.h"
#include "tests/render/XvfbRun.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PhoneShots.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TempFolder.h"

namespace {

using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;

const std::vector<std::string> kShots = {"loading", "consent", "settings", "rating"};

std::filesystem::path ShotDir() { return std::filesystem::path(HIDEHUNT_BINARY_DIR) / "screenshots"; }
std::filesystem::path ShotFile(const std::string& name) { return ShotDir() / (name + ".png"); }

TEST(HarnessGlShots, LoadingConsentSettingsAndRatingAtPhoneSize) {
    if (!test_support::HasDisplay()) GTEST_SKIP() << "no display; HarnessScreenshots runs this under Xvfb";
    std::string error;
    const std::unique_ptr<engine::Window> window = test_support::OpenHiddenWindow(error);
    ASSERT_NE(window, nullptr) << error;

    test_support::TempFolder data("shots");
    test_support::HarnessOptions o;
    o.dataDir = data.path();
    o.skipWaits = true;
    o.render = true;
    test_support::DrawWithGl(o);
    GameHarness h(std::move(o));
    auto shoot = [&](const char* name) {
        std::string why;
        EXPECT_TRUE(h.Screenshot(ShotFile(name), why)) << name << ": " << why;
        EXPECT_TRUE(test_support::NonTrivialPng(ShotFile(name), test_support::kPhoneWidth, test_support::kPhoneHeight));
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
    if (const std::string why = render_test::XvfbRerunSkipReason("HarnessGlShots"); !why.empty()) GTEST_SKIP() << why;
    test_support::ExpectPicturesDrawnUnderXvfb("HarnessGlShots.*", ShotDir(), kShots);
}

}  // namespace
