// Pictures of the shop drawn by the GL backend at the phone's 540 x 960 size:
// each tab with one of its items pressed (the 3-D preview shows it), with an
// item in every state (locked, on offer for coins, for ads with progress,
// exclusive, owned, equipped), and the main screen's shop button with its
// notice; and the shop at 1080 x 1920. ShopGlShots draws them in a hidden window when
// there is a display; ShopScreenshots reruns that under Xvfb otherwise. The
// pictures stay in <build>/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/core/GameManager.h"
#include "game/cosmetics/PopupShop.h"
#include "game/cosmetics/ShopItem.h"
#include "game/cosmetics/TabButton.h"
#include "game/ui/QoButton.h"
#include "tests/game/cosmetics/ShopTestSupport.h"
#include "tests/render/XvfbRun.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PhoneShots.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TempFolder.h"

namespace {

using game::BulletTrailSkin;
using game::GunSkin;
using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;

const std::vector<std::string> kShots = {"shop_main_notice", "shop_sniper", "shop_rifle",
                                         "shop_smg",         "shop_pistol", "shop_trail"};
const char* kLargeShot = "shop_rifle_1080";
// The item pressed on each tab before its picture.
const GunSkin kPressed[] = {GunSkin::Sniper2, GunSkin::Rifle3, GunSkin::Smg2, GunSkin::Pistol3};

std::filesystem::path ShotDir() { return std::filesystem::path(HIDEHUNT_BINARY_DIR) / "screenshots"; }
std::filesystem::path ShotFile(const std::string& name) { return ShotDir() / (name + ".png"); }

TEST(ShopGlShots, EveryTabAndEveryItemStateAtPhoneSize) {
    if (!test_support::HasDisplay()) GTEST_SKIP() << "no display; ShopScreenshots runs this under Xvfb";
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
    auto shoot = [&](const std::string& name) {
        std::string why;
        EXPECT_TRUE(h.Screenshot(ShotFile(name), why)) << name << ": " << why;
        EXPECT_TRUE(test_support::NonTrivialPng(ShotFile(name), test_support::kPhoneWidth, test_support::kPhoneHeight));
    };

    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 10.0f));
    h.StepSeconds(1.0f);
    ASSERT_TRUE(h.Click("PopupConsent/AgreeButton"));
    ASSERT_TRUE(h.StepUntil(
        [&] {
            return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown() &&
                   h.IsShowing(UiPanelType::MainScreen);
        },
        20.0f));

    // A player some levels in: coins to spend, a skin and a trail owned, ads part watched.
    game::UserData& user = h.gm()->data.user;
    h.gm()->AddMoney(1250);
    user.gunSkinUnlockedMap[GunSkin::Sniper5] = true;
    user.gunSkinUnlockedMap[GunSkin::Rifle1] = true;
    user.SetCurrentGunSkin(GunSkin::Rifle1);
    user.gunSkinAvailableMap[GunSkin::Rifle2] = true;
    user.gunSkinPriceMap[GunSkin::Rifle2] = 2;
    user.bulletTrailSkinUnlockedMap[BulletTrailSkin::Trail1] = true;
    user.SetCurrentBulletTrailSkin(BulletTrailSkin::Trail1);
    user.bulletTrailSkinPriceMap[BulletTrailSkin::Trail2] = 1;
    h.StepSeconds(0.5f);
    shoot("shop_main_notice");

    ASSERT_TRUE(h.Click("MainScreen/ShopButton"));
    h.StepSeconds(0.5f);
    ASSERT_TRUE(h.IsShowing(UiPanelType::PopupShop));
    const std::vector<std::string> tabs = {"shop_sniper", "shop_rifle", "shop_smg", "shop_pistol", "shop_trail"};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        ASSERT_TRUE(h.Click(game::PopupShop::Instance->tabs().at(i)->button->gameObject()));
        // The cards grow in over a quarter of a second.
        h.StepSeconds(0.4f);
        if (i < std::size(kPressed)) {
            game::ShopItem* item = shop_test::ItemOf(kPressed[i]);
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(h.Click(item->btn->gameObject()));
            h.StepSeconds(0.3f);
        }
        shoot(tabs[i]);
    }
}

TEST(ShopGlShots, TheRifleTabAtFullHdSize) {
    if (!test_support::HasDisplay()) GTEST_SKIP() << "no display; ShopScreenshots runs this under Xvfb";
    std::string error;
    engine::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    wo.width = 1080;
    wo.height = 1920;
    const std::unique_ptr<engine::Window> window = engine::SdlWindow::Open(wo, error);
    ASSERT_NE(window, nullptr) << error;

    test_support::TempFolder data("shots");
    test_support::HarnessOptions o;
    o.dataDir = data.path();
    o.skipWaits = true;
    o.render = true;
    o.beforeBoot = [](engine::Engine& e) {
        engine::RenderSystem& render = e.Subsystem<engine::RenderSystem>();
        render.SetBackend(std::make_unique<engine::GlRenderBackend>());
        render.SetScreenSize(1080, 1920);
    };
    GameHarness h(std::move(o));
    ASSERT_TRUE(h.StepUntil(
        [&] {
            if (h.IsShowing(UiPanelType::PopupConsent)) h.Click("AgreeButton");
            return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown() &&
                   h.IsShowing(UiPanelType::MainScreen);
        },
        30.0f));
    h.gm()->AddMoney(1250);
    ASSERT_TRUE(h.Click("MainScreen/ShopButton"));
    h.StepSeconds(0.5f);
    ASSERT_TRUE(h.Click(game::PopupShop::Instance->tabs().at(1)->button->gameObject()));
    h.StepSeconds(0.4f);
    game::ShopItem* item = shop_test::ItemOf(GunSkin::Rifle5);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(h.Click(item->btn->gameObject()));
    h.StepSeconds(1.0f);
    std::string why;
    EXPECT_TRUE(h.Screenshot(ShotFile(kLargeShot), why)) << why;
    EXPECT_TRUE(test_support::NonTrivialPng(ShotFile(kLargeShot), 1080, 1920));
}

TEST(ShopScreenshots, EveryShotIsDrawnUnderXvfbAndShowsSomething) {
    if (const std::string why = render_test::XvfbRerunSkipReason("ShopGlShots"); !why.empty()) GTEST_SKIP() << why;
    test_support::ExpectPicturesDrawnUnderXvfb("ShopGlShots.*", ShotDir(), kShots);
    EXPECT_TRUE(test_support::NonTrivialPng(ShotFile(kLargeShot), 1080, 1920));
}

}  // namespace
