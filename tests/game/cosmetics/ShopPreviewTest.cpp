// The shop's 3-D preview in the real game: the gameplay scene's preview models,
// drawn by the shop into its preview box while the shop is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/cosmetics/BulletTrailShopItem.h"
#include "game/cosmetics/BulletTrailSkinManager.h"
#include "game/cosmetics/GunSkinData.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/cosmetics/PopupShop.h"
#include "game/cosmetics/ShopItem.h"
#include "game/cosmetics/SkinModelView.h"
#include "game/cosmetics/SkinPreview.h"
#include "game/cosmetics/TabButton.h"
#include "game/ui/QoButton.h"
#include "tests/game/cosmetics/ShopTestSupport.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempFolder.h"

namespace {

using game::GunSkin;
using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;

struct ScreenSize {
    int width;
    int height;
};

class ShopPreview : public ::testing::TestWithParam<ScreenSize> {};

test_support::HarnessOptions Options(const test_support::TempFolder& data) {
    test_support::HarnessOptions o;
    o.dataDir = data.path();
    o.skipWaits = true;
    // The null backend gathers every frame, the UI's quads included.
    o.render = true;
    return o;
}

bool ReachMainScreen(GameHarness& h) {
    if (!h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 10.0f)) return false;
    h.StepSeconds(1.0f);
    if (!h.Click("PopupConsent/AgreeButton")) return false;
    return h.StepUntil(
        [&] {
            return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown() &&
                   h.IsShowing(UiPanelType::MainScreen);
        },
        20.0f);
}

const engine::GameObject* ModelOf(const game::SkinPreview& rig, GunSkin skin) {
    const auto found = rig.gunSkinManager->skinMap.find(skin);
    return found == rig.gunSkinManager->skinMap.end() || !found->second ? nullptr : &found->second->gameObject();
}

// What a view wrote lies inside the preview box, in screen pixels.
void ExpectInsideTheBox(const game::PopupShop& shop, const game::SkinModelView& view) {
    engine::Vector2 lo, hi;
    ASSERT_TRUE(view.drawnBounds(lo, hi));
    const engine::Affine2D toScreen = view.rectTransform()->localToWorld();
    const engine::Vector2 a = toScreen.Apply(lo);
    const engine::Vector2 b = toScreen.Apply(hi);
    // The gun's set-up covers the box.
    const engine::Rect box =
        (view.trail ? shop.bulletTrailPreview : shop.gunPreview)->GetComponent<engine::RectTransform>()->worldRect();
    for (const engine::Vector2& p : {a, b}) {
        EXPECT_GE(p.x, box.xMin());
        EXPECT_LE(p.x, box.xMax());
        EXPECT_GE(p.y, box.yMin());
        EXPECT_LE(p.y, box.yMax());
    }
    // Large enough to be the box's subject, not a speck in a corner.
    EXPECT_TRUE(b.x - a.x > 0.4f * box.width || b.y - a.y > 0.4f * box.height)
        << (b.x - a.x) << " x " << (b.y - a.y) << " in " << box.width << " x " << box.height;
}

bool WorldDrawsAny(engine::Engine& e, const engine::GameObject& root) {
    const std::vector<engine::MeshRenderer*> renderers = root.GetComponentsInChildren<engine::MeshRenderer>(true);
    for (const engine::MeshDraw& draw : e.Subsystem<engine::RenderSystem>().lastFrame().meshes)
        if (std::find(renderers.begin(), renderers.end(), draw.source) != renderers.end()) return true;
    return false;
}

TEST_P(ShopPreview, ShowsThePressedSkinsModelInTheBoxWhileTheShopIsOpen) {
    test_support::TempFolder data("shop-preview");
    GameHarness h(Options(data));
    h.engine().Subsystem<engine::RenderSystem>().SetScreenSize(GetParam().width, GetParam().height);
    ASSERT_TRUE(ReachMainScreen(h));

    game::SkinPreview* rig = game::SkinPreview::Instance();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->gunSkinManager, nullptr);
    const engine::GameObject& rigRoot = rig->gameObject();
    // Closed: nothing of it is on, and the world never draws its models.
    EXPECT_FALSE(rig->gunPreview->activeSelf());
    EXPECT_FALSE(rig->bulletTrailPreview->activeSelf());
    EXPECT_FALSE(WorldDrawsAny(h.engine(), rigRoot));

    h.gm()->data.user.gunSkinUnlockedMap[GunSkin::Smg2] = true;
    h.gm()->data.user.SetCurrentGunSkin(GunSkin::Smg2);
    ASSERT_TRUE(h.Click("MainScreen/ShopButton"));
    h.StepSeconds(0.5f);
    game::PopupShop* shop = game::PopupShop::Instance.get();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->previewModel, nullptr);

    // Open: the equipped skin's model, drawn in the box instead of the flat icon.
    EXPECT_TRUE(rig->gunPreview->activeInHierarchy());
    EXPECT_TRUE(shop->previewModel->gameObject().activeInHierarchy());
    EXPECT_FALSE(shop->previewGunIcon->gameObject().activeSelf());
    EXPECT_EQ(shop->previewModel->drawnModel(), ModelOf(*rig, GunSkin::Smg2));
    ExpectInsideTheBox(*shop, *shop->previewModel);
    EXPECT_FALSE(WorldDrawsAny(h.engine(), rigRoot));

    // A pressed skin that is not owned is shown without being equipped.
    shop_test::ChooseTab(1);
    game::ShopItem* rifle = shop_test::ItemOf(GunSkin::Rifle3);
    ASSERT_NE(rifle, nullptr);
    rifle->Select();
    h.Step(2);
    EXPECT_EQ(shop->previewModel->drawnModel(), ModelOf(*rig, GunSkin::Rifle3));
    EXPECT_EQ(h.gm()->data.user.CurrentGunSkin(), GunSkin::Smg2);
    ExpectInsideTheBox(*shop, *shop->previewModel);

    // The model turns: a second later the same skin is drawn otherwise.
    engine::Vector2 lo1, hi1, lo2, hi2;
    ASSERT_TRUE(shop->previewModel->drawnBounds(lo1, hi1));
    h.StepSeconds(1.0f);
    ASSERT_TRUE(shop->previewModel->drawnBounds(lo2, hi2));
    EXPECT_NE(hi1.x - lo1.x, hi2.x - lo2.x);

    // The trail tab hides the gun and shows the pressed trail.
    shop_test::ChooseTab(4);
    h.Step(2);
    EXPECT_FALSE(rig->gunPreview->activeSelf());
    EXPECT_EQ(shop->previewModel->drawnModel(), nullptr);
    EXPECT_TRUE(rig->bulletTrailPreview->activeSelf());
    game::BulletTrailShopItem* trail = shop_test::ItemOf(game::BulletTrailSkin::Trail4);
    ASSERT_NE(trail, nullptr);
    trail->Select();
    h.Step(2);
    const engine::GameObject* trailFx =
        &rig->bulletTrailSkinManager->skinMap.at(game::BulletTrailSkin::Trail4)->gameObject();
    EXPECT_EQ(shop->previewTrailModel->drawnModel(), trailFx);
    ExpectInsideTheBox(*shop, *shop->previewTrailModel);
    EXPECT_FALSE(shop->previewTrailBullet->gameObject().activeSelf());
    // The trail's effect runs only in the shop's drawing, never in the world.
    EXPECT_FALSE(rig->bulletTrailSkinManager->skinMap.at(game::BulletTrailSkin::Trail4)->enabled());

    shop_test::ChooseTab(0);
    h.Step(2);
    shop->Close();
    h.StepSeconds(0.5f);
    EXPECT_FALSE(rig->gunPreview->activeSelf());
    EXPECT_FALSE(rig->bulletTrailPreview->activeSelf());
    EXPECT_FALSE(WorldDrawsAny(h.engine(), rigRoot));
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ShopPreview, ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
